#pragma once
// The fixture of the collection, promotion and credits tests: a headless host with the game's
// types, the built-in resources, the English texts, an interface root of 1280 x 720, a sound
// controller whose button and paper sounds are registered (the null audio backend records what
// plays), a content database and the owned collection. The screens come from their templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/text/Fonts.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/GameStartup.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Models/VorDatabase.h"

namespace frontend_test {

inline const std::filesystem::path kSource = VOR_SOURCE_DIR;

class FrontEndWorld : public ::testing::Test {
protected:
    FrontEndWorld() {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        Qor::Common::InitializeGame({});
        engine::assets::Resources::SetRoot(kSource / "resources");
        engine::ui::Localization::Reset();
        const char* file = "content/localization/main/Localization_en.csv";
        auto text = engine::files::ReadText(kSource / file);
        EXPECT_TRUE(text && engine::ui::Localization::LoadCsv(text.value(), file)) << file;
        static const engine::FontPtr font = [] {
            auto f = engine::Font::FromFile(VOR_SOURCE_DIR "/resources/Fonts/DejaVuSans.ttf");
            return f ? *f : nullptr;
        }();
        engine::ui::UIFonts::SetDefault(font);
        auto* root = engine::GameObject::Create("UI Root");
        uiRoot = root->AddComponent<engine::ui::UIRoot>();
        uiRoot->setReferenceResolution({1280, 720});
        StartSounds();
    }
    ~FrontEndWorld() override {
        VorDBManager::Reset();
        engine::ui::Localization::Reset();
    }

    /// Hands the database over and starts the owned collection (one frame).
    void StartContent(const std::string& databaseJson) {
        auto db = VorDatabase::FromText(databaseJson, "Test/Db.json");
        ASSERT_TRUE(db.ok()) << (db ? "" : db.error().message);
        database = db.value().get();
        VorDBManager::Initialize(engine::assets::Asset<VorDatabase>::Own(std::shared_ptr<VorDatabase>(std::move(db).value())));
        engine::GameObject::Create("Collection")->AddComponent<UserCollectionManager>();
        host.Step();
    }

    /// A copy of the template at `path` under the interface root; the test fails without one.
    engine::GameObject* Place(const std::string& path) {
        auto tpl = engine::assets::Resources::TryLoad<engine::assets::Template>(path);
        EXPECT_TRUE(tpl) << path << ": " << (tpl ? "" : tpl.error().message);
        if (!tpl) return nullptr;
        return engine::Instantiate(*tpl.value(), uiRoot->transform());
    }

    /// How many times a sound played since the last ClearSounds.
    int Played(Qor::Common::SoundID id) {
        const std::string first = Qor::Common::ClipPath(id, 0);  // "..._01": any variant matches
        const std::string prefix = first.substr(0, first.size() - 2);
        int n = 0;
        for (const auto& call : host.audio().calls())
            n += call.op == "Play" && call.clip.starts_with(prefix);
        return n;
    }
    void ClearSounds() { host.audio().ClearCalls(); }

    void StepSeconds(double seconds) { host.headless().StepSeconds(seconds); }

    engine::testing::HeadlessHost host;
    engine::ui::UIRoot* uiRoot = nullptr;
    VorDatabase* database = nullptr;
    Qor::Common::AudioController* audio = nullptr;

private:
    void StartSounds() {
        using namespace Qor::Common;
        auto* go = engine::GameObject::Create("Audio");
        audio = go->AddComponent<AudioController>();
        audio->AudioSourceFx = engine::GameObject::Create("Fx", go->transform())->AddComponent<engine::AudioSource>();
        for (SoundID id : {SoundID::UI_Button1, SoundID::UI_PaperSlideIn, SoundID::UI_PaperSlideOut})
            for (int v = 0; v < VariantCount(id); ++v)
                if (auto clip = engine::assets::Resources::Load<engine::AudioClip>(ClipPath(id, v)))
                    AudioController::AddAudioFxClip(ClipKey(static_cast<int>(id), v), clip->shared_from_this());
        host.audio().ClearCalls();
    }
};

}  // namespace frontend_test
