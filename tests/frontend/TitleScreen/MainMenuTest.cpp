// The main menu's buttons: New Game and Continue enabled frame by frame from the cloud sync and the
// save files (both: the binary save alone enables nothing); the warning dialog in front of both, which calls back once and blocks the menus,
// Quit and a second New Game or Continue meanwhile; the sub-menu's screens; the cloud-save holder.

#include <filesystem>
#include <fstream>

#include "cloudsave/CloudSave/CloudSaveDialogs.h"
#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "engine/core/Application.h"
#include "frontend/TitleScreen/MainMenuDialogWarning.h"
#include "session/Vor/GameData.h"
#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

/// A cloud-save adapter whose sync state the test sets.
class TestCloudSave : public Qor::Vor::CloudSave::VorCloudSaveController {
public:
    // Writes the inherited flag directly, so a sync can start and end between two frames without
    // any service behind it. The other flags are set through the inherited setters.
    void SetSyncing(bool syncing) { _isSyncing = syncing; }
};

// Creates the folders first, since opening a stream does not. The temporary stream is closed at
// the end of its statement, so the file is complete on return. The content is no valid save:
// enough for checks of presence, and certain to fail on loading.
void WriteFile(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "not a save";
}

class MainMenu : public TitleWorld {
protected:
    void SetUp() override { ReachMainMenu(); }
    // The name is that of the object under the main button group. It must exist, because the
    // result of the search is used at once.
    engine::ui::UIButton* Button(const char* name) {
        return engine::GameObject::Find(std::string("Menu Root/UI Root/Title View/Main Menu/Buttons/Main/") + name)
            ->GetComponent<engine::ui::UIButton>();
    }
    Qor::Vor::MainMenuDialogWarning* Warning() { return menu->DialogWarning.get(); }
    std::string WarningText() {
        return engine::GameObject::Find(Panel("Warning/Window/Text"))->GetComponent<engine::ui::UILabel>()->text();
    }
    // A session to continue takes both files, the serializer's save and the game data. Tests that
    // want one of them missing write or remove files themselves.
    static void WriteSaveData() {
        WriteFile(Qor::Common::GameSerializer::kFilePath());
        WriteFile(GameData::GameDataPath());
    }
};

TEST_F(MainMenu, NewGameAndContinueFollowTheSyncAndTheSaveFileFrameByFrame) {
    // The adapter is an ordinary component in the scene. The menu is not handed it by the test and
    // has to find it on its own.
    auto* cloud = engine::GameObject::Create("Cloud")->AddComponent<TestCloudSave>();
    // The first four flags are what the test sets before the frame, the last two what the buttons
    // must show after it.
    struct Step {
        const char* what;
        bool syncing, saveFile, synced, cleared;
        bool newGame, cont;
    };
    // The rows are one continuous story, not separate cases, so their order matters. The save
    // written in row three goes unnoticed in row four, because no flag announces it; row five sets
    // the synced flag and Continue comes on.
    const Step steps[] = {
        {"no save, no sync", false, false, false, false, true, false},
        {"a sync runs", true, false, false, false, false, false},
        {"a save arrives during the sync, unannounced", true, true, false, false, false, false},
        {"the sync ends without files synced: the save is not read again", false, true, false, false, true, false},
        {"files synced: the save is read again", false, true, true, false, true, true},
        {"a sign-out cleared the save", false, false, false, true, true, false},
        {"both flags: the synced one is read first", false, true, true, true, true, true},
    };
    // The binary save alone is no session to continue.
    WriteFile(Qor::Common::GameSerializer::kFilePath());
    // Makes sure no game data is left beside the binary save. The synced flag then forces a fresh
    // look at the files, so a disabled Continue comes from the missing half and not from an old
    // result.
    std::filesystem::remove(GameData::GameDataPath());
    cloud->SetHasSyncedFiles(true);
    host.Step(1);
    EXPECT_FALSE(Button("Continue")->isEnabled());
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        cloud->SetSyncing(s.syncing);
        // Without a save just the serializer's file is removed, and game data from an earlier row
        // may remain. One missing file is enough to have nothing to continue.
        if (s.saveFile)
            WriteSaveData();
        else
            std::filesystem::remove(Qor::Common::GameSerializer::kFilePath());
        // Both flags are set before the frame runs, so this one frame is where the menu must react
        // to them.
        cloud->SetHasSyncedFiles(s.synced);
        cloud->SetIsSaveCleared(s.cleared);
        host.Step(1);
        EXPECT_EQ(Button("New Game")->isEnabled(), s.newGame);
        EXPECT_EQ(Button("Continue")->isEnabled(), s.cont);
        EXPECT_FALSE(cloud->HasSyncedFiles()) << "cleared once read";
        // A cleared flag outlasts its frame in the last row alone, where the synced flag was read
        // in its place. In row six it stands by itself and is used up.
        EXPECT_EQ(cloud->IsSaveCleared(), s.synced && s.cleared) << "one flag a frame";
    }
}

TEST_F(MainMenu, WithoutBothSaveFilesNewGameGoesStraightToSetupAndContinueDoesNothing) {
    WriteFile(Qor::Common::GameSerializer::kFilePath());  // the save file alone
    // Continue is tried first, because New Game leaves the title screen. Neither may bring up the
    // warning, as one file alone is no session that could be lost.
    menu->OnButtonContinueClicked();
    EXPECT_FALSE(Warning()->IsShowing());
    menu->OnButtonNewGameClicked();
    EXPECT_FALSE(Warning()->IsShowing());
    // Gives the transition time to finish: both views are checked, so an overlap at the end would
    // fail too.
    Run(1.5);
    EXPECT_TRUE(Active("Menu Root/UI Root/Setup View"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Title View"));
    // Back returns to the title view.
    transitions->TransitionToTitle();
    Run(1.5);
    EXPECT_TRUE(Active("Menu Root/UI Root/Title View"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Setup View"));
}

TEST_F(MainMenu, TheWarningCallsBackOnceAndBlocksMenusQuitAndASecondChoice) {
    WriteSaveData();
    // No frame runs between writing the files and this click. The click therefore has to see the
    // save by itself, not through the check made frame by frame.
    menu->OnButtonNewGameClicked();
    ASSERT_TRUE(Warning()->IsShowing());
    EXPECT_EQ(WarningText(), engine::ui::Localization::Get("UI_WARNING_NEW_GAME"));

    // While it shows: no sub-menu, no quit, no second warning.
    menu->ShowSubMenu();
    Run(0.5);
    // The closed sub-menu is scaled to zero, so its width scale shows whether it began to open.
    // Half a second is the time the sub-menu test allows for opening.
    EXPECT_EQ(engine::GameObject::Find(Panel("Buttons/Sub"))->transform()->localScale().x, 0.0f);
    menu->QuitApplication();
    EXPECT_FALSE(engine::Application::quitRequested());
    menu->OnButtonContinueClicked();
    // The text still belongs to New Game, so the second choice has not replaced the pending one.
    EXPECT_EQ(WarningText(), engine::ui::Localization::Get("UI_WARNING_NEW_GAME"));

    // Cancel: nothing happens, and the dialog goes.
    Warning()->OnButtonCancel();
    // The dialog stops counting as showing at once, while its panel is checked for being inactive
    // after the run below.
    EXPECT_FALSE(Warning()->IsShowing());
    Run(1.5);
    EXPECT_TRUE(Active("Menu Root/UI Root/Title View"));
    EXPECT_FALSE(Active(Panel("Warning")));

    // Confirm twice: one transition to setup.
    menu->OnButtonNewGameClicked();
    Warning()->OnButtonConfirm();
    // Counted after the first confirmation, so its own click sound is included. The second
    // confirmation must add none, which shows that the callback was used up.
    const int clicks = Plays("Button1");
    Warning()->OnButtonConfirm();
    EXPECT_EQ(Plays("Button1"), clicks) << "the callback ran once";
    Run(1.5);
    EXPECT_TRUE(Active("Menu Root/UI Root/Setup View"));
}

TEST_F(MainMenu, AContinueThatCannotLoadTheSaveLogsAnErrorAndChangesNothing) {
    WriteSaveData();
    menu->OnButtonContinueClicked();
    ASSERT_TRUE(Warning()->IsShowing());
    EXPECT_EQ(WarningText(), engine::ui::Localization::Get("UI_WARNING_SAVED_GAME"));
    Warning()->OnButtonConfirm();
    // Checked before another frame runs, so the load is attempted within the confirmation itself.
    // The files exist, which brings up the warning, but their content cannot be read as a save.
    EXPECT_TRUE(host.log().Contains("Continue: the saved game could not be loaded; the title screen stays"));
    Run(1.5);
    EXPECT_TRUE(Active("Menu Root/UI Root/Title View"));
    EXPECT_FALSE(Active("Menu Root/UI Root/Loading Screen"));
    // A failed load must leave no half-started session behind, or later code would take a game to
    // be running.
    EXPECT_FALSE(GameData::IsInitialized());
}

TEST_F(MainMenu, TheOptionsMenuTakesThePlaceOfTheMenuAndGivesItBack) {
    menu->ShowOptions();
    EXPECT_FALSE(menu->gameObject()->activeSelf());
    ASSERT_TRUE(options->gameObject()->activeSelf());
    // Hiding the options raises the Finished event that the menu listens to, and the menu shows
    // itself again in response.
    options->Hide();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // Opened again: one subscription, so one return.
    menu->ShowOptions();
    menu->ShowOptions();
    options->Hide();
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    // The second opening came while the first was still open. An empty listener list after one
    // close shows that the menu neither subscribed twice nor stayed subscribed.
    EXPECT_FALSE(options->Finished.HasListeners());
}

TEST_F(MainMenu, TheSubMenuOpensTheCollectionTheOtherProductsAndTheCredits) {
    menu->ShowSubMenu();
    Run(0.5);
    const struct {
        const char* button;
        const char* screen;
    } entries[] = {{"Collection", "CollectionMenu"}, {"Other Apps", "OtherApps"}, {"Credits", "Credits"}};
    for (const auto& e : entries) {
        SCOPED_TRACE(e.button);
        const std::string screen = std::string("Menu Root/UI Root/") + e.screen;
        // The screen must be closed beforehand, otherwise the check after the click would prove
        // nothing.
        EXPECT_FALSE(Active(screen));
        engine::GameObject* entry =
            engine::GameObject::Find(std::string("Menu Root/UI Root/Title View/Main Menu/Buttons/Sub/") + e.button);
        ASSERT_NE(entry, nullptr);
        // Raises the button's own click event, so the connection stored in the template is tested
        // and not a method called directly.
        entry->GetComponent<engine::ui::UIButton>()->onClick.Invoke();
        Run(0.5);
        EXPECT_TRUE(Active(screen));
        // Closed by hand so that the next entry starts from the sub-menu with no other screen in
        // front.
        engine::GameObject::Find(screen)->SetActive(false);
    }
    EXPECT_TRUE(Active("Menu Root/UI Root/Version"));
}

TEST_F(MainMenu, TheTitleHoldsTheCloudSaveDialogs) {
    Qor::Vor::MainMenuSyncingController* holder = Qor::Vor::MainMenuSyncingController::Instance();
    ASSERT_NE(holder, nullptr);
    // The holder is reached through its instance, so this also checks that the instance is the
    // object in the title's tree.
    EXPECT_EQ(holder->gameObject(), engine::GameObject::Find("Menu Root/UI Root/Cloud Save/CloudSaveDialogs"));
    ASSERT_TRUE(holder->VelmConnectNoConnection);
    // Not signed in: a failed sign-in shows no notice.
    menu->OnVelmConnectConnectionFailed();
    EXPECT_FALSE(holder->VelmConnectNoConnection->IsShown());
}

}  // namespace
}  // namespace title_test
