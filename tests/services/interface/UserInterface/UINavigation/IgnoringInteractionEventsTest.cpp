/*
 * Checks that interaction is switched off while at least one ignore request is open and comes back
 * with the last one. The first test opens and closes requests by hand and uses real clicks to see
 * the effect; the second lets a scene transition hold the request for its duration. Both read the
 * state from the current event system and the number of open requests from the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/services/interface/UserInterface/UINavigation/NavigationFixture.h"

using namespace nav_test;
using VelmoraNet::Foundation::SceneTransitionManager;

namespace {

// Needs a current event system, which the navigation world sets up in its constructor.
bool InputOn() { return engine::ui::UIEventSystem::current()->enabled(); }

}  // namespace

TEST(IgnoringInteractionEventsTest, EveryBeginNeedsItsEndAndAStrayEndChangesNothing) {
    NavigationWorld w;
    int clicks = 0;
    w.Button("B", {0.5f, 0.5f}, nullptr, false)->GetComponent<engine::ui::UIButton>()->onClick.Add([&clicks] { ++clicks; });
    w.ui.Step();

    w.manager->BeginIgnoringInteractionEvents("first");
    w.manager->BeginIgnoringInteractionEvents("second");
    // Ending one of two requests lowers the count from 2 to 1, and input stays off until it
    // reaches 0.
    w.manager->EndIgnoringInteractionEvents("first");
    EXPECT_FALSE(InputOn());
    EXPECT_EQ(w.manager->IgnoringInteractionEventsRequestCount(), 1);
    w.ui.Click(NavigationWorld::Screen({0.5f, 0.5f}));
    EXPECT_EQ(clicks, 0) << "ignored while a request is open";
    EXPECT_TRUE(velm_test::HasBody(w.log(), engine::LogType::Log,
                                   "[Debug][UINavigationManager] Ignore Interaction Events, request count:1 (1 eventSystems)"));

    w.manager->EndIgnoringInteractionEvents("second");
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(velm_test::HasBody(w.log(), engine::LogType::Log,
                                   "[Debug][UINavigationManager] Allow Interaction Events (1 eventSystems)"));
    w.ui.Click(NavigationWorld::Screen({0.5f, 0.5f}));
    EXPECT_EQ(clicks, 1);

    // The manager logs an error of its own when it runs without an input source, so the log is
    // emptied to leave just the stray End's error to count.
    w.log().Clear();
    w.manager->EndIgnoringInteractionEvents("stray");
    EXPECT_EQ(w.log().Count(engine::LogType::Error), 1u);
    // The count must stop at 0. At -1 the next Begin would bring it to 0 and input would stay on.
    EXPECT_EQ(w.manager->IgnoringInteractionEventsRequestCount(), 0);
    EXPECT_TRUE(InputOn());
    // One Begin still turns input off, and one End gives it back.
    w.manager->BeginIgnoringInteractionEvents("next");
    EXPECT_FALSE(InputOn());
    w.manager->EndIgnoringInteractionEvents("next");
    EXPECT_TRUE(InputOn());
}

TEST(IgnoringInteractionEventsTest, SceneTransitionsHoldInputOffAndGiveItBack) {
    // A scene that does not exist fails at once, without a fade; input never goes off.
    const struct {
        const char* scene;
        bool fades;
    } cases[] = {{"Game", true}, {"Nowhere", false}};
    for (const auto& [scene, fades] : cases) {
        SCOPED_TRACE(scene);
        // A fresh world for each case keeps the first transition's state out of the second.
        NavigationWorld w;
        engine::SceneManager::RegisterScene("Game", [](engine::Scene&) -> engine::Result<void> {
            engine::GameObject::Create("Content");
            return {};
        });
        // The interface lives beside the root, across the scene change.
        engine::DontDestroyOnLoad(w.ui.root()->gameObject());
        engine::DontDestroyOnLoad(w.servicesRoot->gameObject());
        auto* transitions = w.root->GetComponent<SceneTransitionManager>();
        ASSERT_TRUE(transitions);
        w.ui.Step();

        transitions->DisplayScene(scene, SceneTransitionManager::TransitionType::FadeOutIn, 0.2f);
        // Read before any frame: a transition that fades takes input away inside the call itself.
        EXPECT_EQ(transitions->IsTransitioning(), fades);
        EXPECT_EQ(InputOn(), !fades);
        // The limit of 200 frames turns a transition that does not finish into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 200 && transitions->IsTransitioning(); ++i) w.ui.Step();
        EXPECT_FALSE(transitions->IsTransitioning());
        EXPECT_TRUE(InputOn());
        EXPECT_EQ(w.manager->IgnoringInteractionEventsRequestCount(), 0);
    }
}
