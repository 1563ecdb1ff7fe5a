/*
 * Scene switches are run frame by frame in a headless world, to check what SceneTransitionManager
 * does and in which order. A faded switch takes the interaction lock, raises the alpha until the
 * screen is covered, only then lets the new scene activate, and drops the old scene before giving
 * interaction back. The fixture records lock calls, drawn alphas and scene events, and the tests
 * compare those records. The last test leaves out the recording overlay and inspects the real one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/testing/HeadlessWorld.h"
#include "services/foundation/Foundation/SceneTransitionManager.h"
#include "services/foundation/Foundation/ScreenFadeOverlay.h"
#include "tests/engine/ui/UiTestWorld.h"
#include "tests/services/foundation/TestSupport.h"

using namespace VelmoraNet::Foundation;
using Type = SceneTransitionManager::TransitionType;

namespace {

// Stand-ins for the interface kit: a lock that counts its requests and an overlay that records
// each alpha it is asked to draw.
class Lock : public engine::Behaviour, public InteractionLock {
public:
    void BeginIgnoringInteractionEvents(const std::string& requester) override {
        ++begun;
        // Checked on every call, so a request made under another name fails whichever test is
        // running.
        EXPECT_EQ(requester, "SceneTransitionManager");
    }
    void EndIgnoringInteractionEvents(const std::string&) override { ++ended; }
    // Compares the two counts, so a begin without its matching end shows up as still locked.
    bool locked() const { return begun > ended; }
    int begun = 0, ended = 0;
};

class Overlay : public engine::Behaviour, public FadeOverlay {
public:
    // Called with the alpha of the current pass; keeping all of them lets a test follow the whole
    // curve afterwards. The texture and the depth are checked on each pass.
    void DrawFade(const engine::TexturePtr& texture, float alpha, int depth) override {
        EXPECT_TRUE(texture);
        EXPECT_EQ(depth, -1000);
        alphas.push_back(alpha);
    }
    std::vector<float> alphas;
};

class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        for (const char* name : {"Title", "Game"})
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) -> engine::Result<void> {
                engine::GameObject::Create("Content");
                return {};
            });
        EXPECT_TRUE(engine::SceneManager::LoadScene("Title"));
        engine::GameObject* root = engine::GameObject::Create("VelmoraNet");
        // The object is created while Title is the active scene, and the transitions unload Title.
        // Without this call the manager, lock and overlay would be destroyed with it, leaving the
        // fixture's pointers dangling.
        engine::DontDestroyOnLoad(root);
        // The lock and overlay sit on the manager's own object and are in place before it is
        // added. No reference to either is handed over.
        lock = root->AddComponent<Lock>();
        overlay = root->AddComponent<Overlay>();
        manager = root->AddComponent<SceneTransitionManager>();
        manager->SceneWillLoad.Add([this](const std::string& n) { events.push_back("will load " + n); });
        manager->SceneDidLoad.Add([this](engine::Scene* s) { events.push_back("did load " + s->name()); });
        manager->SceneWillUnload.Add([this](engine::Scene* s) { events.push_back("will unload " + s->name()); });
        // The name is read after the unload, so this handler needs a Scene pointer that can still
        // be read when the event is raised.
        manager->SceneDidUnload.Add([this](engine::Scene* s) { events.push_back("did unload " + s->name()); });
    }

    /// Steps until the transition is over (at most `frames`); gives the frames it took.
    int StepUntilIdle(int frames = 100) {
        // Steps first and checks afterwards, so a manager that is already idle gives 1, not 0. A
        // transition that never ends gives -1, which the callers catch by requiring a result above
        // 0.
        for (int i = 1; i <= frames; ++i) {
            world.Step();
            if (!manager->IsTransitioning()) return i;
        }
        return -1;
    }
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) names.push_back(engine::SceneManager::GetSceneAt(i)->name());
        return names;
    }

    // Each step lasts 0.1 s, and the step counts and alphas expected below are derived from that.
    engine::testing::HeadlessWorld world{engine::testing::HeadlessOptions{.frameSeconds = 0.1f}};
    velm_test::LoggerGuard logger;
    // Plain pointers to components that belong to the root object; the fixture must not delete
    // them.
    Lock* lock = nullptr;
    Overlay* overlay = nullptr;
    SceneTransitionManager* manager = nullptr;
    std::vector<std::string> events;
};

TEST_F(SceneTransitionTest, FadeOutInHalvesTheDurationAroundTheSwitch) {
    manager->DisplayScene("Game", Type::FadeOutIn, 1.0f);
    EXPECT_TRUE(manager->IsTransitioning());
    EXPECT_TRUE(lock->locked()) << "interaction is ignored from the call on";
    EXPECT_TRUE(manager->HasPendingLoad("Game")) << "held until the screen is covered";

    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_FALSE(lock->locked());
    EXPECT_EQ(lock->begun, 1);
    EXPECT_EQ(lock->ended, 1);
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Game"});
    // The new scene is loaded before the old one is unloaded, so for a while both exist.
    EXPECT_EQ(events, (std::vector<std::string>{"will load Game", "did load Game", "will unload Title", "did unload Title"}));

    // Up in steps of 0.2 (speed 2 a second, 0.1 s a frame) to opaque, held, then down the same way.
    const auto& a = overlay->alphas;
    // Five passes up and five down make ten at the least; passes held at opaque come on top.
    ASSERT_GE(a.size(), 10u);
    EXPECT_NEAR(a[0], 0.2f, 1e-4f);
    EXPECT_NEAR(a[3], 0.8f, 1e-4f);
    const auto top = std::find(a.begin(), a.end(), 1.0f);
    ASSERT_NE(top, a.end());
    EXPECT_EQ(top - a.begin(), 4) << "opaque at the fifth pass: 0.5 s";
    EXPECT_EQ(a.back(), 0.0f);
    for (const float v : a) EXPECT_TRUE(v >= 0.0f && v <= 1.0f);
}

TEST_F(SceneTransitionTest, ASecondRequestDuringTheFadeIsRefused) {
    manager->DisplayScene("Game", Type::FadeOut, 1.0f);
    // One frame puts the first fade at a partial alpha, so both refused calls arrive in the middle
    // of it.
    world.Step();
    // Even a request without a fade is refused now, and the final check shows that the first
    // target was kept.
    manager->DisplayScene("Title", Type::None, 0.0f);
    manager->PreLoadScene("Title");
    EXPECT_TRUE(velm_test::HasBody(world.log(), engine::LogType::Warning,
                                   "[Warning][SceneTransitionManager] Displaying a scene during a transition is not supported"));
    EXPECT_TRUE(velm_test::HasBody(world.log(), engine::LogType::Warning,
                                   "[Warning][SceneTransitionManager] Pre loading a scene during a transition is not supported"));
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
}

TEST_F(SceneTransitionTest, APreloadIsReleasedWhenTheFadeOutIsOpaque) {
    manager->PreLoadScene("Game");
    // The frames let the load run up to its activation point. However many pass, it must not
    // activate before a display request arrives.
    world.Step(3);
    EXPECT_TRUE(manager->HasPendingLoad("Game"));
    EXPECT_TRUE(manager->IsCurrentScene("Title"));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Title"}) << "held short of activation";
    EXPECT_TRUE(world.log().Contains("Loading scene: Game [90%]")) << "loaded up to activation while held";
    manager->DisplayScene("Game", Type::FadeOut, 0.5f);
    // Six frames are 0.6 s, just past the 0.5 s fade, so the screen has been covered by now.
    world.Step(6);
    EXPECT_FALSE(manager->HasPendingLoad("Game")) << "released at opaque";
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
    // DisplayScene must take over the pending load; starting its own would raise this event a
    // second time.
    EXPECT_EQ(std::count(events.begin(), events.end(), "will load Game"), 1) << "no second load";
}

TEST_F(SceneTransitionTest, AZeroOrNegativeLengthFadeCompletesWithoutDividingByZero) {
    for (const float duration : {0.0f, -2.0f}) {
        // The first round ends in Game, so the second has to aim at Title to be a real switch
        // again.
        const std::string target = manager->IsCurrentScene("Game") ? "Title" : "Game";
        manager->DisplayScene(target, Type::FadeOutIn, duration);
        // A length of zero does not make the switch instant: it still passes through the covered
        // state and the lock. Only the type decides that.
        EXPECT_FALSE(manager->IsInstantTransition());
        world.Step();
        EXPECT_EQ(overlay->alphas.back(), 1.0f) << "covered at the first pass";
        const int frames = StepUntilIdle(10);
        EXPECT_GT(frames, 0) << duration;
        EXPECT_FALSE(lock->locked());
        EXPECT_TRUE(manager->IsCurrentScene(target));
        // Dividing zero by zero would give NaN, which fails every comparison and could keep a fade
        // from ever finishing.
        for (const float v : overlay->alphas) EXPECT_FALSE(std::isnan(v));
    }
}

TEST_F(SceneTransitionTest, AFailedLoadGivesInteractionBack) {
    manager->DisplayScene("NoSuchScene", Type::FadeOutIn, 1.0f);
    EXPECT_FALSE(manager->IsTransitioning()) << "the load fails at once: so does the transition";
    // The lock was taken and returned within the one call, before any frame ran. If the end were
    // missed, interaction would stay blocked with no transition left to release it.
    EXPECT_EQ(lock->begun, 1);
    EXPECT_FALSE(lock->locked());
    EXPECT_EQ(manager->FadingAlpha(), 0.0f);
    EXPECT_TRUE(manager->IsCurrentScene("Title"));
    EXPECT_TRUE(velm_test::HasBody(world.log(), engine::LogType::Error,
                                   "[Error][SceneTransitionManager] Scene not found during loading"));
    // A second, valid request shows that the failure left no state behind that would refuse or
    // stall it.
    manager->DisplayScene("Game", Type::FadeOut, 0.2f);
    EXPECT_GT(StepUntilIdle(), 0) << "the next transition runs";
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
}

TEST_F(SceneTransitionTest, AnInstantTransitionSwitchesWithoutLockOrFade) {
    manager->DisplayScene("Game", Type::None, 1.0f);
    EXPECT_TRUE(manager->IsInstantTransition());
    EXPECT_FALSE(manager->IsTransitioning());
    // IsTransitioning is already false, so StepUntilIdle would stop after a single frame. A fixed
    // number of steps gives the load time to finish.
    world.Step(3);
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
    EXPECT_EQ(lock->begun, 0);
    EXPECT_TRUE(overlay->alphas.empty());
}

TEST_F(SceneTransitionTest, ForceReloadLoadsASecondCopyAndDropsTheFormer) {
    engine::Scene* former = engine::SceneManager::GetActiveScene();
    // The handle is copied now because the scene behind the pointer is gone by the time of the
    // comparison. Both copies are named Title, so only the handle can tell them apart.
    const int formerHandle = former->handle();
    manager->DisplayScene("Title", Type::FadeOut, 0.3f, true);
    ASSERT_GT(StepUntilIdle(), 0);
    EXPECT_TRUE(manager->IsCurrentScene("Title"));
    EXPECT_NE(engine::SceneManager::GetActiveScene()->handle(), formerHandle);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Title"});
    EXPECT_EQ(events, (std::vector<std::string>{"will load Title", "did load Title", "will unload Title", "did unload Title"}));
}

TEST_F(SceneTransitionTest, AnAlreadyLoadedSceneIsActivatedWhenTheScreenIsCovered) {
    // The target is already loaded, so there is no pending load whose progress could end the wait
    // at opaque. The manager has to activate the existing scene instead.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Game", engine::LoadSceneMode::Additive));
    manager->DisplayScene("Game", Type::FadeOut, 0.3f);
    ASSERT_GT(StepUntilIdle(), 0) << "does not hold for ever";
    EXPECT_TRUE(manager->IsCurrentScene("Game"));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Game"});
}

// The fade drawn for real: without an overlay of the interface kit, the manager adds one that
// stretches the fade over the window above every other interface root.
TEST(SceneTransitionFade, IsDrawnOverTheWholeWindowAboveOtherRootsWhileItCovers) {
    vor_ui_test::UiWorld w;
    velm_test::LoggerGuard logger;
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) -> engine::Result<void> { return {}; });
    engine::GameObject* host = engine::GameObject::Create("VelmoraNet");
    engine::DontDestroyOnLoad(host);
    auto* manager = host->AddComponent<SceneTransitionManager>();
    manager->DisplayScene("Next", Type::FadeOutIn, 1.0f);
    // The rising half lasts 0.5 s, so this stops about midway, where the overlay is visible but
    // not yet opaque.
    w.StepSeconds(0.25);
    auto* overlay = host->GetComponent<ScreenFadeOverlay>();
    ASSERT_TRUE(overlay);
    ASSERT_TRUE(overlay->fadeTexture());
    EXPECT_TRUE(overlay->fadeTexture()->gameObject()->activeInHierarchy());
    EXPECT_NEAR(overlay->fadeTexture()->alpha(), manager->FadingAlpha(), 1e-4f);
    EXPECT_GT(overlay->fadeTexture()->alpha(), 0.0f);
    EXPECT_GT(overlay->fadeRoot()->sortingOrder(), w.root()->sortingOrder());
    const glm::vec2 window = overlay->fadeRoot()->size();
    EXPECT_FLOAT_EQ(overlay->fadeTexture()->rectTransform()->width(), window.x);
    EXPECT_FLOAT_EQ(overlay->fadeTexture()->rectTransform()->height(), window.y);
    // The frame limit keeps a stuck fade from hanging the run; the next check then reports it.
    for (int i = 0; i < 100 && manager->IsTransitioning(); ++i) w.Step();
    EXPECT_FALSE(manager->IsTransitioning());
    // The texture's object is switched off but still exists, which is why it can be asked here.
    EXPECT_FALSE(overlay->fadeTexture()->gameObject()->activeInHierarchy()) << "gone once the fade is over";
}

}  // namespace
