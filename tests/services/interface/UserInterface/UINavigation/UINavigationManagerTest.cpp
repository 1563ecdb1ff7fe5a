/*
 * Follows the focus from one control to the next and checks which control the manager picks and
 * whether the event system's selection agrees. Moves are asked for directly through the manager
 * or, once an input source is set, by posted keys and stick values. Most set-ups step one frame
 * before the first move, because the manager gathers reachable controls and the links between them
 * during a frame. The tests also cover layers, controllers and input fields, and the sharing of
 * key navigation with the game's own screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UIKeyNavigation.h"
#include "services/interface/UserInterface/UINavigation/DefaultUINavigationInput.h"
#include "tests/services/interface/UserInterface/UINavigation/NavigationFixture.h"

using namespace nav_test;

TEST(UINavigationManagerTest, TheRootAddsTheManagerAndItsLayerAndStartsWithoutInput) {
    NavigationWorld w;
    ASSERT_TRUE(w.manager);
    EXPECT_TRUE(w.root->GetComponent<FocusableLayer>());
    EXPECT_EQ(w.manager->RootFocusableLayer(), w.root->GetComponent<FocusableLayer>());
    // No input source has been set in this world, which the manager reports when it first runs.
    w.ui.Step();
    EXPECT_TRUE(velm_test::HasBody(
        w.log(), engine::LogType::Error,
        "[Error][UINavigationManager] \"navigationInput\" is null. #define UINAVIGATION, provide your own version or "
        "deactivate UINavigationManager in CoreApplication"));
    // Without a controller nothing takes focus by itself.
    w.Button("A", {0.5f, 0.5f});
    w.ui.Step(2);
    EXPECT_FALSE(w.manager->HasFocus());
}

TEST(UINavigationManagerTest, AModalLayerHidesTheLayersBelowAndClosingItMovesFocusOn) {
    NavigationWorld w;
    engine::GameObject* a = w.Button("A", {0.3f, 0.5f});
    engine::GameObject* b = w.Button("B", {0.7f, 0.5f});
    // B is marked although A was created first, so focus landing on B later shows that the mark
    // was followed and not the order of creation.
    w.FocusOf(b)->firstFocusable = true;
    FocusableLayer* dialog = w.Layer("Dialog", true);
    engine::GameObject* c = w.Button("C", {0.5f, 0.6f}, dialog->gameObject());
    w.Button("D", {0.5f, 0.4f}, dialog->gameObject());
    w.ui.Step();
    // Four focusables exist, but the modal dialog leaves just its own two, C and D, within reach.
    ASSERT_EQ(w.manager->ReachableFocusables().size(), 2u);
    EXPECT_EQ(w.manager->ReachableFocusables()[0].get(), w.FocusOf(c));

    // With nothing focused, Next takes the first reachable control, which is C.
    w.manager->MoveFocus(Direction::Next);
    w.ui.Step();
    EXPECT_EQ(w.Focused(), c);
    EXPECT_EQ(w.Selected(), c);

    // Deactivating the dialog takes the focused control out of reach and uncovers A and B in the
    // same step.
    dialog->gameObject()->SetActive(false);
    w.ui.Step();
    // C left the reachable set: focus went on to the root layer's preferred first control.
    EXPECT_EQ(w.Focused(), b);
    EXPECT_EQ(w.Selected(), b);
    EXPECT_EQ(w.manager->ReachableFocusables().size(), 2u);
    (void)a;
}

TEST(UINavigationManagerTest, NextFollowsTheChainSkipsDeadControlsAndFallsBackToTheClosestBelow) {
    NavigationWorld w;
    engine::GameObject* a = w.Button("A", {0.5f, 0.9f});
    engine::GameObject* off = w.Button("Off", {0.9f, 0.9f});
    engine::GameObject* b = w.Button("B", {0.5f, 0.7f});
    engine::GameObject* below = w.Button("Below", {0.5f, 0.4f});
    // A decoy for the last move: it is only 0.1 below B but 0.45 to the side, while Below is 0.3
    // straight down and therefore closer.
    w.Button("FarRight", {0.95f, 0.6f});
    // The forward links are enough; the manager fills in the way back during the frame.
    w.FocusOf(a)->next = w.FocusOf(off);
    w.FocusOf(off)->next = w.FocusOf(b);
    // The link through the disabled control stays in place, so skipping it means following its own
    // `next` on to B.
    off->GetComponent<engine::ui::UIButton>()->setIsEnabled(false);
    w.FocusOf(a)->firstFocusable = true;
    w.ui.Step();

    w.manager->MoveFocus(Direction::Next);  // nothing focused: the first focusable
    EXPECT_EQ(w.Focused(), a);
    w.manager->MoveFocus(Direction::Next);  // the disabled control is skipped
    EXPECT_EQ(w.Focused(), b);
    w.manager->MoveFocus(Direction::Previous);  // `previous` was filled from the chain
    EXPECT_EQ(w.Focused(), a);
    w.manager->MoveFocus(Direction::Next);
    w.manager->MoveFocus(Direction::Next);  // the chain ends at B: the closest control below
    EXPECT_EQ(w.Focused(), below);
}

TEST(UINavigationManagerTest, TheClosestSearchWeighsOffAxisOffsets) {
    // From the origin, one candidate straight below and one at 45 degrees: the key is the squared
    // distance straight below and twice it at 45 degrees (weight 2).
    struct Case {
        glm::vec2 below, diagonal;
        float weight;
        bool diagonalWins;
    };
    // In the first case the diagonal control is nearer by plain distance, 0.08 against 0.09, and
    // loses because the weight doubles its key to 0.16. With weight 1 in the third case it wins.
    // The last one is 0.0005 lower than the origin, too little to count as below.
    const Case cases[] = {
        {{0.0f, -0.3f}, {0.2f, -0.2f}, 2.0f, false},  // 0.09 against 0.16
        {{0.0f, -0.3f}, {0.1f, -0.1f}, 2.0f, true},   // 0.09 against 0.04
        {{0.0f, -0.3f}, {0.2f, -0.2f}, 1.0f, true},   // 0.09 against 0.08
        {{0.0f, -0.3f}, {-0.25f, -0.0005f}, 2.0f, false},  // inside the dead band: not below at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diagonal.x);
        NavigationWorld w;
        const glm::vec2 origin{0.4f, 0.8f};
        engine::GameObject* from = w.Button("Origin", origin);
        engine::GameObject* below = w.Button("Below", origin + c.below);
        engine::GameObject* diagonal = w.Button("Diagonal", origin + c.diagonal);
        w.manager->directionalWeight = c.weight;
        w.FocusOf(from)->firstFocusable = true;
        w.ui.Step();
        w.manager->MoveFocus(Direction::Next);
        // An ASSERT, because the Down move says nothing unless it starts from the origin.
        ASSERT_EQ(w.Focused(), from);
        w.manager->MoveFocus(Direction::Down);
        EXPECT_EQ(w.Focused(), c.diagonalWins ? diagonal : below);
    }
}

// Focus stays empty until a controller is connected, then goes to the marked control, or to the
// first one created when none is marked.
TEST(UINavigationManagerTest, AConnectedControllerGivesFocusToTheFirstFocusable) {
    for (const bool preferred : {true, false}) {
        SCOPED_TRACE(preferred);
        NavigationWorld w;
        engine::GameObject* first = w.Button("First", {0.3f, 0.5f});
        engine::GameObject* second = w.Button("Second", {0.7f, 0.5f});
        w.FocusOf(second)->firstFocusable = preferred;
        w.ui.Step(2);
        EXPECT_FALSE(w.manager->HasFocus());
        w.ui.input().Post(engine::ControllerDeviceEvent{7, true});
        w.ui.Step();
        EXPECT_EQ(engine::Input::connectedControllerCount(), 1);
        EXPECT_EQ(w.Focused(), preferred ? second : first);
        // The count is read through a static call, so the disconnect brings it back to 0 before
        // the second pass expects exactly 1 again.
        w.ui.input().Post(engine::ControllerDeviceEvent{7, false});
        w.ui.Step();
        EXPECT_EQ(engine::Input::connectedControllerCount(), 0);
    }
}

TEST(UINavigationManagerTest, AClickedFocusableBecomesTheFocusAndAGameControlTakesItBack) {
    NavigationWorld w;
    engine::GameObject* services = w.Button("Services", {0.3f, 0.5f});
    // Lies under the game's root and has no focusable, so the manager does not count it among its
    // own controls.
    engine::GameObject* game = w.Button("Game", {0.7f, 0.5f}, w.ui.root()->gameObject(), false);
    w.ui.Step();
    w.ui.Click(NavigationWorld::Screen({0.3f, 0.5f}));
    // The click changes the event system's selection; the extra frame lets the manager take it
    // over as its focus.
    w.ui.Step();
    EXPECT_EQ(w.Focused(), services);
    // Selecting a control that is not a focusable drops the focus and keeps that selection.
    w.ui.Click(NavigationWorld::Screen({0.7f, 0.5f}));
    w.ui.Step(2);
    EXPECT_FALSE(w.manager->HasFocus());
    EXPECT_EQ(w.Selected(), game);
}

TEST(UINavigationManagerTest, TheGamesKeyboardNavigationWorksBesideAServicesScreen) {
    NavigationWorld w;
    engine::GameObject* s1 = w.Button("S1", {0.2f, 0.7f});
    engine::GameObject* s2 = w.Button("S2", {0.2f, 0.3f});
    // S1 has a working link down to S2, so the selection staying on S1 below proves that the
    // arrows are switched off for this root and not merely without a target.
    s1->AddComponent<engine::ui::UIKeyNavigation>()->onDown = s2;
    engine::GameObject* g1 = w.Button("G1", {0.8f, 0.7f}, w.ui.root()->gameObject(), false);
    engine::GameObject* g2 = w.Button("G2", {0.8f, 0.3f}, w.ui.root()->gameObject(), false);
    g1->AddComponent<engine::ui::UIKeyNavigation>()->onDown = g2;
    w.ui.Step();
    auto& events = *engine::ui::UIEventSystem::current();
    // Navigation events are switched for each root apart: off where the manager has focusables, on
    // for the game.
    EXPECT_FALSE(events.sendNavigationEvents(*w.servicesRoot));
    EXPECT_TRUE(events.sendNavigationEvents(*w.ui.root()));

    // On the services screen the arrows are the manager's (which has no input source here).
    w.manager->MoveFocus(Direction::Next);
    w.ui.Step();
    ASSERT_EQ(w.Selected(), s1);
    w.ui.Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(w.Selected(), s1);

    // On the game's screen they move the selection as before.
    w.ui.Click(NavigationWorld::Screen({0.8f, 0.7f}));
    ASSERT_EQ(w.Selected(), g1);
    w.ui.Key(engine::KeyCode::DownArrow);
    EXPECT_EQ(w.Selected(), g2);

    // A services screen without focusables gives its root's navigation back.
    s1->SetActive(false);
    s2->SetActive(false);
    w.ui.Step();
    EXPECT_TRUE(events.sendNavigationEvents(*w.servicesRoot));
}

// Layers are asked from the latest one down. Upper has no back action: when it is not modal the
// request passes on to Lower, and when it is modal the search ends there. The manager's own event
// is raised in both cases, after the layer's.
TEST(UINavigationManagerTest, CancelRunsTheFirstLayersBackActionAndStopsAtAModalLayer) {
    for (const bool modalTop : {false, true}) {
        SCOPED_TRACE(modalTop);
        NavigationWorld w;
        std::vector<std::string> ran;
        FocusableLayer* lower = w.Layer("Lower", false);
        lower->OnBackAction.Add([&ran] { ran.push_back("lower"); });
        // Created after Lower, which places it above.
        FocusableLayer* upper = w.Layer("Upper", modalTop);
        (void)upper;
        w.manager->OnBackAction.Add([&ran] { ran.push_back("manager"); });
        w.ui.Step();
        w.manager->CancelCurrentContext();
        const std::vector<std::string> expected =
            modalTop ? std::vector<std::string>{"manager"} : std::vector<std::string>{"lower", "manager"};
        EXPECT_EQ(ran, expected);
    }
}

// Focus on a field and editing it are two states. Tab brings focus alone, Return or typed text
// starts editing, and Escape undoes one state at a time.
TEST(UINavigationManagerTest, EditingStartsAndStopsOnAnInputField) {
    NavigationWorld w;
    w.manager->SetNavigationInput(std::make_unique<DefaultUINavigationInput>());
    engine::GameObject* button = w.Button("Button", {0.5f, 0.7f});
    engine::GameObject* field = w.InputField("Field", {0.5f, 0.4f});
    w.FocusOf(button)->next = w.FocusOf(field);
    w.FocusOf(button)->firstFocusable = true;
    auto* input = field->GetComponent<engine::ui::UIInput>();
    w.ui.Step();

    w.ui.Key(engine::KeyCode::Tab);  // nothing focused: the first focusable
    EXPECT_EQ(w.Focused(), button);
    w.ui.Key(engine::KeyCode::Tab);  // along the chain to the field: focused, not yet edited
    EXPECT_EQ(w.Focused(), field);
    EXPECT_FALSE(w.manager->IsEditingInputField());
    EXPECT_FALSE(input->isSelected());

    w.ui.Key(engine::KeyCode::Return);
    EXPECT_TRUE(w.manager->IsEditingInputField());
    EXPECT_TRUE(input->isSelected());
    w.ui.Key(engine::KeyCode::Escape);  // cancel while editing stops editing
    EXPECT_FALSE(w.manager->IsEditingInputField());
    EXPECT_FALSE(input->isSelected());
    EXPECT_EQ(w.Focused(), field);

    // Typing is sent as a key press, its text and the release, so the manager sees both the key
    // and the character.
    w.ui.input().Post(engine::KeyEvent{engine::KeyCode::H, true});
    w.ui.Text("h");  // typing starts editing
    w.ui.input().Post(engine::KeyEvent{engine::KeyCode::H, false});
    w.ui.Step();
    EXPECT_TRUE(w.manager->IsEditingInputField());
    w.ui.Key(engine::KeyCode::Escape);
    // The first Escape ended editing and left the focus on the field, so a second one is needed to
    // clear focus and selection.
    w.ui.Key(engine::KeyCode::Escape);  // cancel without editing drops the focus
    EXPECT_FALSE(w.manager->HasFocus());
    EXPECT_EQ(w.Selected(), nullptr);
}

// A push counts once, until the stick has been back near its centre. Three controls in a column
// make a repeat visible: a second move during the held push would already reach Bottom.
TEST(UINavigationManagerTest, ThePadsStickMovesOncePerPush) {
    NavigationWorld w;
    w.manager->SetNavigationInput(std::make_unique<DefaultUINavigationInput>());
    engine::GameObject* top = w.Button("Top", {0.5f, 0.8f});
    engine::GameObject* middle = w.Button("Middle", {0.5f, 0.5f});
    engine::GameObject* bottom = w.Button("Bottom", {0.5f, 0.2f});
    w.FocusOf(top)->firstFocusable = true;
    w.ui.Step();
    w.manager->MoveFocus(Direction::Next);
    w.ui.input().Post(engine::ControllerAxisEvent{engine::ControllerAxis::LeftY, -0.9f});
    w.ui.Step(3);  // held down: one move
    EXPECT_EQ(w.Focused(), middle);
    // A small value rather than 0 shows that the stick need not return exactly to its centre.
    w.ui.input().Post(engine::ControllerAxisEvent{engine::ControllerAxis::LeftY, -0.05f});
    w.ui.Step();  // back inside the dead zone: free again
    w.ui.input().Post(engine::ControllerAxisEvent{engine::ControllerAxis::LeftY, -0.9f});
    w.ui.Step();
    EXPECT_EQ(w.Focused(), bottom);
}
