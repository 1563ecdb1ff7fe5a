// The level loader's loading flag, and cutscenes: a template played under the interface root
// with its sound, two taps to leave, and a missing template that completes at once.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessHost.h"
#include "framework/Common/Cutscene/CutsceneController.h"
#include "framework/Common/Cutscene/LevelLoader.h"

namespace Qor::Tests {
namespace {

using Common::Cutscene;
using Common::CutsceneController;
using Common::LevelLoader;

// Each test gets its own host with a fake clock and a temporary directory as resource root, so the
// files it loads are just the ones SetUp writes. Members go in reverse order of declaration, so
// the directory is destroyed before the host.
class Cutscenes : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterAudioTypes();
        engine::assets::Resources::SetRoot(dir.path());
        engine::assets::InstallSceneFiles();
        // The names matter: Next is the object in the scene file, and 12.template.json is the
        // template that cutscene value 12 resolves to. There is no file for 13, which the
        // missing-template test relies on.
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "Next.scene.json", R"({"objects": [{"name": "Next"}]})"));
        ASSERT_TRUE(engine::files::WriteFileAtomic(dir.path() / "12.template.json", R"({"objects": [{"name": "Story"}]})"));
    }
    // Wires the controller by hand, since no scene supplies its references. UIRoot is left empty,
    // so the tests also cover a controller that was given no interface root.
    CutsceneController* MakeController() {
        engine::GameObject* go = engine::GameObject::Create("Cutscene");
        source = go->AddComponent<engine::AudioSource>();
        auto* audio = go->AddComponent<Common::CutsceneAudio>();
        auto* c = go->AddComponent<CutsceneController>();
        c->CutsceneAudio = audio;
        c->UIRoot = {};
        return c;
    }
    engine::testing::HeadlessHost host;
    engine::testing::TempDir dir;
    engine::AudioSource* source = nullptr;
};

TEST_F(Cutscenes, ASingleLoadIsUnderWayFromItsStartThroughItsWaitUntilItCompletes) {
    // The loader lives on the persistent root, which a single-mode load keeps.
    engine::GameObject* root = engine::GameObject::Create("Loader");
    engine::DontDestroyOnLoad(root);
    auto* loader = root->AddComponent<LevelLoader>();
    // A scene built in code loads on the main thread: the test runs on the fake clock alone.
    engine::SceneManager::RegisterScene("Built", [](engine::Scene&) -> engine::Result<void> {
        engine::GameObject::Create("Next");
        return {};
    });
    bool called = false;
    // No frame is stepped between this call and the first check, so the flag must already be up
    // when StartCoroutine returns.
    loader->StartCoroutine(loader->CoroutineLoadScene("Built", true, [&] { called = true; }));
    EXPECT_TRUE(LevelLoader::IsLoadingLevel());
    // At 0.45 s the load is still held. The next step takes the clock to 0.55 s and two more
    // frames let it finish, so the wait has to end between those points.
    host.headless().StepSeconds(0.45);
    EXPECT_TRUE(LevelLoader::IsLoadingLevel());
    EXPECT_FALSE(called);
    host.headless().StepSeconds(0.1);
    host.Step(2);
    EXPECT_TRUE(called);
    EXPECT_FALSE(LevelLoader::IsLoadingLevel());
    EXPECT_TRUE(engine::GameObject::Find("Next"));
}

TEST_F(Cutscenes, ATemplateNamedByTheValuePlaysWithItsSoundAndTwoTapsEndIt) {
    EXPECT_TRUE(CutsceneController::CutsceneCompleted()) << "nothing can play without a controller";
    EXPECT_EQ(CutsceneController::GetPrefabResourcePathForCutscene(static_cast<Cutscene>(12)), "12");
    CutsceneController* c = MakeController();
    // Creating the controller is enough to turn the answer to false; nothing has been played yet.
    EXPECT_FALSE(CutsceneController::CutsceneCompleted());
    // Runs without a single frame stepped: the template must be instantiated and its sound started
    // within the call.
    CutsceneController::HalfTransitionAndPlay(static_cast<Cutscene>(12));
    EXPECT_TRUE(engine::GameObject::Find("Story(Clone)"));
    EXPECT_TRUE(c->CutsceneAudio->IsPlaying());
    // The first tap only brings up the skip prompt. The second, made while the prompt shows, ends
    // the cutscene and stops its sound.
    c->OnCutsceneTapped();
    EXPECT_TRUE(c->ShowingSkip());
    EXPECT_FALSE(CutsceneController::CutsceneCompleted());
    c->OnCutsceneTapped();
    EXPECT_TRUE(CutsceneController::CutsceneCompleted());
    EXPECT_FALSE(c->CutsceneAudio->IsPlaying());
}

TEST_F(Cutscenes, AMissingTemplateCompletesAtOnceWithAnError) {
    MakeController();
    CutsceneController::HalfTransitionAndPlay(static_cast<Cutscene>(13));
    EXPECT_TRUE(CutsceneController::CutsceneCompleted()) << "the game must not wait for ever";
    EXPECT_TRUE(host.log().Has(engine::LogType::Error, "Cutscene template not found: \"13\""));
}

}  // namespace
}  // namespace Qor::Tests
