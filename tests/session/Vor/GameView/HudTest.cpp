// The HUD: the click guard, the end-phase question and its answer in the log, the phase label,
// the drawers' glow, the banner's timing of the tint, the tint threshold, and the message text size.

#include <gtest/gtest.h>

#include "engine/ui/UISprite.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "engine/assets/SceneFiles.h"
#include "framework/Common/Camera/CameraController.h"
#include "session/Vor/LevelTypes.h"
#include "session/Vor/GameView/Vor_GamePhaseTransition.h"
#include "session/Vor/GameView/Vor_HUDTinter.h"
#include "session/Vor/GameView/Vor_TintManager.h"
#include "session/Vor/GameView/Vor_UIController.h"
#include "tests/session/Vor/GameView/GameViewFixture.h"

namespace vortest {
namespace {

using engine::Color;

// Tests the HUD and the pieces around it on objects built in code, with the fixture supplying the
// session, the message pop-up and the world's clock. A typical test wires its components, clicks a
// button or raises an event, steps time, then reads the phase, the log or a widget's colour.
// Several components set themselves up when first switched on, so their objects are often created
// inactive, given their references and activated last. The phase, the drawer locks, the tint and
// the log are shared static state, so the order of steps within a test matters.
class HudTest : public GameViewFixture {};

/// Records, on creation, the name of its object.
class CreationOrder : public engine::Behaviour {
public:
    // Shared by all instances, so a test that reads it has to clear it first.
    inline static std::vector<std::string> seen;

protected:
    // Awake waits until the object is first active, so for panels created inactive the list gives
    // the order in which they were switched on.
    void Awake() override { seen.push_back(gameObject()->name()); }
};

// A plain function pointer is enough, as the rows capture nothing; what they need from the screen
// comes in through the Hud.
struct Distraction {
    const char* what;
    void (*set)(HudTest::Hud&);
};

// Each row has to close the click guard by itself, so the test clears the earlier state before
// applying the next one.
const Distraction kDistractions[] = {
    {"a message shows", [](HudTest::Hud&) { ShowMessage(); }},
    {"the monster drawer shows its message", [](HudTest::Hud& h) { h.drawerMessage->SetActive(true); }},
    {"the monster drawer is locked", [](HudTest::Hud&) { Vor_MonsterMenuViewManager::SetIsLocked(true); }},
    // Last: the move goes on after the case.
    {"the camera moves", [](HudTest::Hud&) { Qor::Common::CameraController::MoveCameraTo({3, 0, 0}, 1.5f, 1.0f); }},
};

/// The board camera's rig, for the guard's moving-camera case.
void MakeCameraRig() {
    // Needed before the scene is built, because the text names Vor_CameraController by its
    // registered type.
    RegisterLevelTypes();
    auto rig = engine::assets::SceneFile::FromText(R"({"objects": [
      {"name": "CameraRig", "children": [{"name": "CameraParent"}, {"name": "ZoomIn"},
                                         {"name": "ZoomOut", "transform": {"position": [0, 0, -5]}}]},
      {"name": "Camera", "components": [{"type": "Vor_CameraController", "_focusPoint": "CameraRig",
        "_cameraParent": "CameraRig/CameraParent", "_zoomInMax": "CameraRig/ZoomIn", "_zoomOutMax": "CameraRig/ZoomOut"}]}]})",
                                                   "CameraRig.scene.json");
    ASSERT_TRUE(rig.ok());
    // The builder returns its errors, so an empty result means that every path in the text was
    // resolved.
    EXPECT_TRUE(engine::assets::BuildSceneObjects(*rig.value()).empty());
}

TEST_F(HudTest, WhileSomethingHoldsTheTableOnlyTheMainMenuButtonActs) {
    StartController();
    MakeCameraRig();
    Hud h = MakeHud();
    for (const Distraction& d : kDistractions) {
        SCOPED_TRACE(d.what);
        ResetStandIns();
        // ResetStandIns clears the message, the locks, the log and the debug flag, but not the
        // drawer's message object or the menu, so these two are put back by hand.
        h.drawerMessage->SetActive(false);
        h.menu->gameObject()->SetActive(false);
        // Shows that the guard is open before the row is applied, so the refusal that follows
        // comes from that row alone.
        EXPECT_TRUE(Vor_GameViewManager::CanClickHUD());
        d.set(h);
        EXPECT_FALSE(Vor_GameViewManager::CanClickHUD());
        Click(h.endPhase);
        // Not compared with an empty key, because in the first row another message is already on
        // show.
        EXPECT_NE(ShownKey(), "END_INVESTIGATOR_PHASE") << "no end-phase question";
        Click(h.mainMenu);
        // The menu was hidden at the top of the loop, so it can be active here only through this
        // click.
        EXPECT_TRUE(h.menu->gameObject()->activeSelf()) << "the in-game menu opens all the same";
    }
}

TEST_F(HudTest, ConfirmingTheEndOfAPhaseLogsTheQuestionAndTheAnswerThenEndsIt) {
    StartController();
    Hud h = MakeHud();
    // Setup: the label names it, and the question is the Investigator one.
    Vor_GameViewManager::SetPhaseLabel(GameController::CurrentPhase());
    EXPECT_EQ(h.label->label()->text(), "Setting up");
    Click(h.endPhase);
    EXPECT_EQ(ShownKey(), "END_INVESTIGATOR_PHASE");
    EXPECT_EQ(Caption(popup->_buttonController->_buttonConfirm.get()), "Yes");
    EXPECT_EQ(Caption(popup->_buttonController->_buttonCancel.get()), "No");
    // Answer first waits out the pop-up's input delay, then calls the button's handler.
    Answer(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(Logged(1), (std::vector<std::string>{"End investigators?", "Yes"}));
    EXPECT_EQ(ShownKey(), "") << "the message was hidden";
    EXPECT_EQ(h.label->label()->text(), "Investigating") << "the phase change renamed the label";

    // A cancel, and a confirm while the drawer is locked, only hide the message.
    Click(h.endPhase);
    Answer(false);
    EXPECT_EQ(ShownKey(), "");
    Click(h.endPhase);
    // The lock is set after the click: a locked drawer closes the guard, and the question would
    // not have appeared at all.
    Vor_MonsterMenuViewManager::SetIsLocked(true);
    Answer(true);
    EXPECT_EQ(ShownKey(), "");
    Vor_MonsterMenuViewManager::SetIsLocked(false);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    // Still the two entries from Setup, so neither the cancel nor the blocked confirm was logged.
    EXPECT_EQ(Logged(1).size(), 2u);

    // The Investigator phase ends (with its autosave) into the Mythos phase, logged as such.
    Click(h.endPhase);
    Answer(true);
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Mythos);
    EXPECT_TRUE(std::filesystem::exists(GameData::GameDataPath())) << "autosaved";
    Click(h.endPhase);
    EXPECT_EQ(ShownKey(), "END_MYTHOS_PHASE");
    Answer(true);
    // Three confirmed phases give three pairs. Setup and Investigator ask the same question; the
    // Mythos pair carries the suffix that Logged adds for entries with Data set. All six stay
    // under round 1, although the last answer starts round 2.
    EXPECT_EQ(Logged(1), (std::vector<std::string>{"End investigators?", "Yes", "End investigators?", "Yes",
                                                   "End mythos? (mythos)", "Yes (mythos)"}));
    EXPECT_EQ(GameController::CurrentPhase(), GamePhase::Investigator);
    EXPECT_EQ(GameData::Round(), 2);
}

TEST_F(HudTest, ADrawerButtonGlowsWhileItsDrawerShows) {
    StartController();
    Hud h = MakeHud();
    // Added after the HUD has initialised, so the HUD has to look for the glow when the drawer's
    // event arrives, not at its own start.
    auto* glow = Child("Glow", h.monsters->gameObject(), false);
    glow->AddComponent<engine::ui::UISprite>();
    glow->AddComponent<engine::ui::TweenAlpha>();
    h.drawer->VisibilityChanged.Invoke(true);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_TRUE(glow->GetComponent<engine::ui::TweenAlpha>()->enabled()) << "the glow plays";
    h.drawer->VisibilityChanged.Invoke(false);
    EXPECT_FALSE(glow->activeSelf());
    // Unwired with the HUD: the drawer's event reaches it no more.
    engine::DestroyImmediate(h.manager);
    h.drawer->VisibilityChanged.Invoke(true);
    // The glow was off before the event, so a handler still connected would have switched it on.
    EXPECT_FALSE(glow->activeSelf());
}

TEST_F(HudTest, TheBannerTintsTheHudAfterItsHoldForThePhaseCurrentThen) {
    StartController();
    // Inactive until both colours are set, so the manager does not start with its default ones.
    auto* root = Child("Root", nullptr, false);
    auto* tints = root->AddComponent<Vor_TintManager>();
    tints->InvestigatorHUDColor = Color(0, 0.5f, 0, 1);
    tints->MythosHUDColor = Color(0.5f, 0, 0, 1);
    root->SetActive(true);
    auto* widget = Child("Bar", nullptr)->AddComponent<engine::ui::UISprite>();
    auto* tinter = widget->gameObject()->AddComponent<Vor_HUDTinter>();
    world.Step();  // the tinter registers on its first frame, in the Setup look
    EXPECT_EQ(widget->color(), tints->InvestigatorHUDColor);
    // False selects the Mythos colour. Starting the banner from it makes a later change to the
    // Investigator colour visible.
    Vor_TintManager::SetTint(false);
    EXPECT_EQ(widget->color(), tints->MythosHUDColor);

    auto* bannerGo = Child("Banner", nullptr);
    auto* banner = bannerGo->AddComponent<Vor_GamePhaseTransition>();
    auto* fadeGo = Child("Investigator", bannerGo, false);
    // The 0.5 s fade sets the times below: a check at 0.5 + 1.9 = 2.4 s falls inside the hold, and
    // one at 2.6 s falls after it.
    banner->TweenInvestigator = FadedPanel(fadeGo, 0.5f);
    world.Step();

    GameController::EndCurrentPhase(false);  // Setup -> Investigator, with no HUD to play the banner
    banner->BeginInvestigatorPhase();
    EXPECT_TRUE(fadeGo->activeSelf());
    world.StepSeconds(0.5 + 1.9);  // shown, and most of the hold
    EXPECT_EQ(widget->color(), tints->MythosHUDColor);
    // The banner was begun in the Investigator phase, but the phase is Mythos when the hold runs
    // out. Had the banner remembered its starting phase, the widget would turn to the Investigator
    // colour at 2.6 s.
    GameController::EndCurrentPhase(false);  // the phase moves on during the hold
    world.StepSeconds(0.2);
    EXPECT_EQ(widget->color(), tints->MythosHUDColor) << "the phase current at the end of the hold";
    EXPECT_TRUE(fadeGo->activeSelf()) << "fading out";
    // The fade out takes 0.5 s again, so 0.6 s more is enough for the object to be switched off.
    world.StepSeconds(0.6);
    EXPECT_FALSE(fadeGo->activeSelf());

    // Played in the Investigator phase, it turns the HUD to the Investigator colour after the hold.
    GameController::EndCurrentPhase(false);
    banner->BeginInvestigatorPhase();
    world.StepSeconds(0.5 + 1.9);
    EXPECT_EQ(widget->color(), tints->MythosHUDColor);
    world.StepSeconds(0.2);
    // The colour changes between 2.4 s and 2.6 s, which places the end of the hold in that window.
    EXPECT_EQ(widget->color(), tints->InvestigatorHUDColor);
    (void)tinter;
}

TEST_F(HudTest, ATintCloserThanTheThresholdLeavesTheWidgetAlone) {
    auto* widget = Child("Bar", nullptr)->AddComponent<engine::ui::UISprite>();
    auto* tinter = widget->gameObject()->AddComponent<Vor_HUDTinter>();
    const Color red(1, 0, 0, 1);
    widget->setColor(red);
    struct Case {
        Color tint;
        bool changes;
    };
    // The last two rows bracket the threshold: a squared distance of 8.1e-11 still counts as the
    // same tint, 4e-10 as a new one.
    const Case cases[] = {
        {Color(0, 1, 0, 1), false},            // the stored default itself
        {Color(0, 1, 0, 1 - 9e-6f), false},    // squared distance 8.1e-11
        {Color(0, 1, 0.00002f, 1), true},      // squared distance 4e-10
    };
    for (const Case& c : cases) {
        // Both the colour and the stored tint are put back for each row, since an accepted tint
        // changes them for the next. None of the tints is red, so any write shows up as a
        // difference from red.
        widget->setColor(red);
        tinter->_tint = Color(0, 1, 0, 1);
        tinter->SetTint(c.tint);
        EXPECT_EQ(widget->color() != red, c.changes) << c.tint.b << " " << c.tint.a;
    }
}

TEST_F(HudTest, TheTextSizeTableReachesThePopupAndTheDrawerAndMendsAnUnknownValue) {
    auto* root = Child("UIRoot", nullptr);
    auto* controller = root->AddComponent<Vor_UIController>();
    // A pop-up with its text and its box, as the template gives it.
    // The drawer's kind of pop-up for both: the drawer takes only that one.
    auto makePopup = [](const char* name, engine::GameObject* parent) {
        auto* p = Child(name, parent)->AddComponent<Vor_MenuMessageView>();
        p->_textLabel = Child("Text", p->gameObject())->AddComponent<engine::ui::UILabel>();
        p->_widgetBackground = Child("Box", p->gameObject())->AddComponent<engine::ui::UISprite>();
        return p;
    };
    // This local hides the fixture's member of the same name, so the checks below read this
    // hand-built pop-up and not the one made from the template.
    auto* popup = makePopup("Popup", root);
    auto* drawer = Child("Drawer", root)->AddComponent<Vor_MonsterMenuViewManager>();
    drawer->MessageView = makePopup("DrawerMessage", drawer->gameObject());
    drawer->gameObject()->SetActive(true);  // shown: a drawer hides itself at its creation
    controller->MessagePopup = popup;
    controller->MonsterPanel = drawer;
    struct Case {
        const char* value;
        int size, width;
        bool mended;
    };
    // The large size comes first, so the default row has to change both size and width: 28 to 24
    // and 825 to 664.
    const Case cases[] = {{"UI_LARGE_TEXTSIZE", 28, 825, false}, {"UI_DEFAULT_TEXTSIZE", 24, 664, false}, {"Huge", 24, 664, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each row, so the search below finds only what this row's call logged.
        world.log().Clear();
        // Stored before the call, as an unknown value has to be replaced in the preferences too:
        // "Huge" goes in and "UI_DEFAULT_TEXTSIZE" is read back.
        QorPlayerPrefs::SetString("PREF_FONT", c.value);
        controller->SetMessageFontSize(c.value);
        for (Vor_MenuMessageView* p : {popup, drawer->MessageView.get()}) {
            EXPECT_EQ(p->_textLabel->fontSize(), c.size);
            EXPECT_EQ(p->_widgetBackground->width(), static_cast<float>(c.width));
            EXPECT_EQ(p->_textLabel->spacing().y, 0);
        }
        EXPECT_EQ(world.log().Has(engine::LogType::Log, std::string("Invalid font size: ") + c.value +
                                                           " - Setting size to default size"),
                  c.mended);
        EXPECT_EQ(QorPlayerPrefs::GetString("PREF_FONT"), c.mended ? "UI_DEFAULT_TEXTSIZE" : c.value);
    }
    // Thai lines get more room.
    ASSERT_TRUE(engine::ui::Localization::LoadCsv("KEY,Thai\nUI_CONFIRM,ok\n", "thai").ok());
    // Spacing depends on the current language: the same large size that gave 0 in English now
    // gives 12.
    engine::ui::Localization::SetLanguage("Thai");
    controller->SetMessageFontSize("UI_LARGE_TEXTSIZE");
    EXPECT_EQ(popup->_textLabel->spacing().y, 12);
}

TEST_F(HudTest, TheInterfaceRootSwitchesThePanelsOnInOrderAndRemovesTheConsole) {
    // The list is static and keeps the names from any earlier use.
    CreationOrder::seen.clear();
    auto* root = Child("UIRoot", nullptr, false);
    auto* controller = root->AddComponent<Vor_UIController>();
    // Panels start inactive with a recorder on them, so a name is added to the list when the
    // controller switches its panel on.
    auto panel = [&](const char* name) {
        auto* go = Child(name, root, false);
        go->AddComponent<CreationOrder>();
        return go;
    };
    // Listed in another order than the one they are switched on in.
    controller->PuzzleView = panel("Puzzle");
    controller->PhaseTransition = panel("Banner");
    controller->MonsterPanel = panel("Monsters")->AddComponent<Vor_MonsterMenuViewManager>();
    controller->HUD = panel("HUD");
    controller->ItemsPanel = panel("Items");
    controller->MessagePopup = panel("Popup")->AddComponent<Vor_MessagePopup>();
    auto* console = Child("Console", root);
    controller->DeveloperConsole = console;
    // Carries the name the controller searches for but lies outside the root, so it tells removal
    // by reference from removal by name.
    auto* strayConsole = Child(Vor_UIController::kDeveloperConsoleName, nullptr);
    root->SetActive(true);
    // The references were assigned from Puzzle to Popup, so this order can come only from the
    // controller itself.
    EXPECT_EQ(CreationOrder::seen, (std::vector<std::string>{"HUD", "Popup", "Items", "Monsters", "Banner", "Puzzle"}));
    // These references turn false once their object is destroyed; the raw pointers could not be
    // tested after the step.
    const engine::Ref<engine::GameObject> consoleRef(console), strayRef(strayConsole);
    world.Step();
    EXPECT_FALSE(consoleRef) << "the console it was given";
    EXPECT_TRUE(strayRef) << "only that one";

    // Without one given, the console is found by name.
    auto* second = Child("UIRoot 2", nullptr, false);
    // DeveloperConsole is left unset here, which makes the controller fall back to the search by
    // name and find the stray one.
    second->AddComponent<Vor_UIController>();
    second->SetActive(true);
    world.Step();
    EXPECT_FALSE(strayRef);
}

TEST_F(HudTest, TheBannerMakesAPortraitForEachInvestigatorOnceASessionExists) {
    auto* bannerGo = Child("Banner", nullptr, false);
    auto* banner = bannerGo->AddComponent<Vor_GamePhaseTransition>();
    auto* table = Child("Portraits", bannerGo);
    banner->InvestigatorTable = table->AddComponent<Qor::Common::UISimpleTable>();
    // The portrait prefab sits beside the table and not in it, so the child counts below include
    // only the copies.
    auto* portrait = Child("Portrait", bannerGo, false);
    portrait->AddComponent<engine::ui::UITexture>();
    banner->InvestigatorPrefab = portrait;
    bannerGo->SetActive(true);
    // Several frames pass without a session, to show that the banner keeps waiting and neither
    // fails nor gives up.
    world.Step(3);
    EXPECT_EQ(table->transform()->childCount(), 0) << "waits for the session";
    StartController();
    world.Step();
    // StartController records investigators 1 and 2, hence two portraits and two textures.
    EXPECT_EQ(table->transform()->childCount(), 2);
    EXPECT_EQ(banner->investigatorTextures().size(), 2u);

    // A template without a texture widget stops at its first portrait.
    auto* bareGo = Child("Bare banner", nullptr, false);
    auto* bare = bareGo->AddComponent<Vor_GamePhaseTransition>();
    auto* bareTable = Child("Portraits", bareGo);
    bare->InvestigatorTable = bareTable->AddComponent<Qor::Common::UISimpleTable>();
    bare->InvestigatorPrefab = Child("Empty portrait", bareGo, false);
    bareGo->SetActive(true);
    world.Step();
    // Two investigators are in the session, but the first copy has no texture widget, so the work
    // stops there: one child remains in the table and no texture is listed.
    EXPECT_EQ(bareTable->transform()->childCount(), 1);
    EXPECT_TRUE(bare->investigatorTextures().empty());
}

}  // namespace
}  // namespace vortest
