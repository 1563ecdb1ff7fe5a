#pragma once
// The login panel's world: cloud save's world (the real token gate on the account-service
// stand-in, the cloud identity on s3rver, the game's save system and cloud-save controller, the
// title screen's dialogs), the root's avatar manager, the account web site on the stand-in, the
// game's English texts, and the panel from its template, made the gate's sign-in handler.

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "frontend/SSO/SSOTypes.h"
#include "frontend/SSO/Widget_SSOManager.h"
#include "services/account/Utils/AvatarManager.h"
#include "services/interface/UserInterface/Account/UserAccountContentController.h"
#include "tests/cloudsave/CloudSaveFixture.h"
#include "tests/services/foundation/TestSupport.h"

namespace frontend_test {

using namespace cloudsave_test;
using VelmoraNet::UserInterface::SSO::Widget_SSOManager;
using VelmoraNet::Utils::AvatarManager;

class LoginPanelTest : public CloudSaveTest {
protected:
    void SetUp() override {
        engine::RegisterRenderTypes();
        AvatarManager::RegisterWithRoot();
        AvatarManager::SetSettings({.uploadHost = standIn.base(), .caFile = standIn.caFile()});
        VelmoraNet::UserInterface::UserAccountContentController::SetAccountSite(
            {.address = standIn.base(), .caFile = standIn.caFile()});
        QorPlayerPrefs::SetBool(Widget_SSOManager::kIntroReminderPref, false);
        CloudSaveTest::SetUp();
        VelmoraNet::UserInterface::SSO::RegisterGameSSOTypes();
        gate().SetSSOHandler(&Widget_SSOManager::InstantiateSSO);
        ASSERT_TRUE(engine::ui::Localization::LoadCsv(
            ReadText(VOR_SOURCE_DIR "/content/localization/main/Localization_en.csv"), "Localization_en.csv"));
        auto* root = engine::GameObject::Find("UI Root");
        ASSERT_NE(root, nullptr);
        auto file = engine::assets::Resources::TryLoad<engine::assets::Template>("Templates/FrontEnd/LoginPanel");
        ASSERT_TRUE(file) << file.error().message;
        auto made = engine::assets::InstantiateChecked(**file, root->transform());
        ASSERT_TRUE(made.ok()) << (made.errors.empty() ? "no root" : made.errors.front().ToString());
        panel = Widget_SSOManager::Find();
        ASSERT_NE(panel, nullptr);
        services.world->Step();
        Qor::Vor::CloudSave::VorVelmConnectUserSettings::Reset();
    }
    void TearDown() override {
        AvatarManager::SetSettings({});
        VelmoraNet::UserInterface::UserAccountContentController::SetAccountSite({});
        Qor::Vor::CloudSave::VorVelmConnectUserSettings::Reset();
        CloudSaveTest::TearDown();
    }

    /// A private token asked for, not silently: the gate opens the panel on the welcome dialog.
    void Open() {
        waiting = {};
        gate().GetPrivateAccessToken(false, Into(waiting));
        services.world->Step();
        ASSERT_TRUE(panel->IsVisible());
        ASSERT_TRUE(Shown(panel->PanelWelcomeDialog));
    }
    /// From the welcome dialog to the login dialog, with these inputs typed.
    void Fill(const std::string& login, const std::string& password) {
        panel->OnSignInClicked();
        panel->InputUsername->setValue(login);
        panel->InputPassword->setValue(password);
    }
    /// Signs in through the panel and waits for the gate's caller.
    void LogIn(const Login& login) {
        Open();
        Fill(login.name, login.password);
        panel->OnCredentialsConfirmed();
        ASSERT_TRUE(StepUntil([&] { return waiting.called; }));
        ASSERT_EQ(waiting.Code(), "");
    }
    static bool Shown(const engine::Ref<engine::ui::UITweener>& dialog) {
        return dialog && dialog->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    std::string Error() const { return panel->LabelErrorMessage->text(); }
    static std::string Text(const char* key) { return engine::ui::Localization::Get(key); }
    /// Steps until the search and the grant are over (the error line or the caller tells).
    bool StepUntilAnswered() {
        return StepUntil([&] { return !Error().empty() || waiting.called; });
    }

    Widget_SSOManager* panel = nullptr;
    Answer waiting;
};

}  // namespace frontend_test
