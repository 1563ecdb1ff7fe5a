#pragma once
// The sign-in wizard's and the account pop-ups' world: the account world (the real token gate on
// the account-service stand-in, frames stepped on a manual clock) with the services' texts, the
// display preferences, the interface kit and its default skin from the built-in resources, and
// the wizard's registration (which makes the update-e-mail pop-up the gate's reminder).

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPopupList.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIToggle.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "services/account/Network/RestApi/DateText.h"
#include "services/account/UserInterface/SSO/SSOCommon.h"
#include "services/account/UserInterface/SSO/SSOManager.h"
#include "services/account/UserInterface/SSO/SSORegistration.h"
#include "services/account/UserInterface/SSO/UpdateEmailPopUp.h"
#include "services/account/UserInterface/SSO/ValidatedAccountPopUp.h"
#include "services/foundation/Foundation/Localization/LocalizationManager.h"
#include "services/foundation/Foundation/Preferences.h"
#include "services/foundation/Utils/Components.h"
#include "services/interface/UserInterface/InterfaceKit.h"
#include "tests/services/account/AccountFixture.h"
#include "tests/services/foundation/TestSupport.h"
#include "tests/support/InterfaceFont.h"

namespace account_test {

namespace SSO = VelmoraNet::UserInterface::SSO;
using VelmoraNet::UserInterface::SSO::Localized;

class SSOTest : public AccountTest {
protected:
    void SetUp() override {
        engine::assets::Resources::SetRoot(VOR_SOURCE_DIR "/resources");
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        vor_test::UseApplicationFont();
        Foundation::LocalizationManager::RegisterWithRoot();
        Foundation::Preferences::RegisterWithRoot();
        VelmoraNet::UserInterface::RegisterInterfaceKit();
        SSO::RegisterSSO();
        AccountTest::SetUp();
        services.root->Service<Foundation::Preferences>()->SetInterfaceDisplayMode(
            Foundation::Preferences::DisplayMode::Regular);
    }
    void TearDown() override { engine::assets::Resources::SetRoot(previousRoot); }

    /// The reminder counts as shown just now, so a sign-in does not bring it up.
    void ReminderShownNow() {
        KeyValueStore::SetString(OAuthGate::kUpdateEmailPopUpDisplayDateKey, FormatDateTime(Now()));
    }
    template <class T>
    static T* Find() {
        return engine::FindObjectOfType<T>(true);
    }
    template <class T>
    static std::size_t Count() {
        return engine::FindObjectsOfType<T>(true).size();
    }
    /// Frames until the object of T has faded out and gone.
    bool StepUntilGone() {
        return StepUntil([] { return Find<SSO::SSOManager>() == nullptr; });
    }
    static std::string Text(const engine::Ref<engine::ui::UILabel>& label) {
        return label ? label->text() : "<none>";
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    /// Types `text` into the field (a change, as a keyboard makes it).
    static void Type(const engine::Ref<engine::ui::UIInput>& field, const std::string& text) {
        ASSERT_TRUE(field);
        field->setValue(text);
    }
    std::size_t Requests(const std::string& method, const std::string& path) const {
        return RecordOf(method, path).size();
    }
    int Fault(const json& fault) { return Control("POST", "/faults", fault); }
    bool Logged(engine::LogType type, const std::string& body) {
        return velm_test::HasBody(services.log(), type, body);
    }

    std::filesystem::path previousRoot = engine::assets::Resources::Root();
};

}  // namespace account_test
