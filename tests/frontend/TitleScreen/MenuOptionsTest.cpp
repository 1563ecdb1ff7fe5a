// The options menu on the real template, with the sample bundles: English at once, another
// language asked for (with the warning where a scenario lacks it), cancel and confirm, the
// stored language ignored, silent opening, a close refused while a dialog or list is open, the
// scenario's texts in a game, and the graphics dialog's settings applied and stored.

#include "engine/ui/Localization.h"
#include "frontend/Options/Vor_GraphicSettings.h"
#include "framework/Common/Settings/GraphicSettings.h"
#include "session/GameController.h"
#include "session/Vor/GameData.h"
#include "tests/frontend/TitleScreen/TitleWorld.h"

namespace title_test {
namespace {

using Qor::Common::PersistantGameObject;

// Every test starts with the options menu open over the hidden main menu. Language changes run
// over several frames, so tests wait for the stored preference instead of a fixed time.
class OptionsMenu : public TitleWorld {
protected:
    void SetUp() override {
        // The bundles with the other languages' texts are made available before the front end
        // starts up.
        ServeSampleBundles();
        ReachMainMenu();
        menu->ShowOptions();
        host.Step(2);  // past the frame that marks the menu initialised
    }
    // A preference that was never written reads as "en", so a fresh start and stored English look
    // the same here.
    static std::string Stored() { return QorPlayerPrefs::GetString(MenuOptions::kPrefLanguage, "en"); }
    // Sets the list's value as a pick would. Labels are the languages' own names, such as
    // "Deutsch", while preferences and pending choices use codes, such as "de".
    void Choose(const char* label) { options->PopupLanguage->setValue(std::string(label)); }
    bool ConfirmShown() const { return options->DialogLanguageConfirm->activeSelf(); }
    bool WarningShown() const { return options->LabelLanguageWarning->gameObject()->activeSelf(); }
    static std::string LabelText(const std::string& path) {
        return engine::GameObject::Find(path)->GetComponent<engine::ui::UILabel>()->text();
    }
    // Looks the name up among the localization files loaded so far, which tells whether a text
    // file took part, not whether its language is the one shown.
    static bool Merged(const std::string& file) {
        const auto& files = PersistantGameObject::Instance()->LoadedLocalizationFiles();
        return std::find(files.begin(), files.end(), file) != files.end();
    }
    /// Runs frames until the language change has written its preference.
    void FinishChange(const std::string& code) { ASSERT_GT(TimeWhen([&] { return Stored() == code; }, 10.0), 0.0); }
};

TEST_F(OptionsMenu, AnotherLanguageAsksFirstWithTheWarningWhereAScenarioLacksIt) {
    struct Case {
        const char* label;
        const char* code;
        bool warning;
    };
    // The sample scenario has French texts, not German ones.
    for (const Case& c : {Case{"Deutsch", "de", true}, Case{"Français", "fr", false}}) {
        SCOPED_TRACE(c.code);
        Choose(c.label);
        EXPECT_TRUE(ConfirmShown());
        // The choice is held as pending and not applied, so cancelling has nothing to undo but
        // this value.
        EXPECT_EQ(options->pendingLanguageCode(), std::optional<std::string>(c.code));
        EXPECT_EQ(WarningShown(), c.warning);
        // Cancel keeps the preference; the list keeps showing the refused choice.
        options->OnLanguageChangeCanceled();
        EXPECT_FALSE(ConfirmShown());
        EXPECT_FALSE(options->pendingLanguageCode());
        EXPECT_EQ(Stored(), "en");
        // The second case therefore starts with the list at "Deutsch" while English is still
        // stored. Picking French must ask again from that state.
        EXPECT_EQ(options->PopupLanguage->value(), std::optional<std::string>(c.label));
    }
}

TEST_F(OptionsMenu, ConfirmMergesRelabelsAndStoresTheLanguageLast) {
    Choose("Français");
    options->OnLanguageChangeConfirmed();
    // Until the texts are merged nothing else changes.
    EXPECT_EQ(Stored(), "en");
    EXPECT_EQ(engine::ui::Localization::language(), "English");
    // Both flags are taken inside the condition, in the very check that first finds "fr" stored.
    // Looking after the wait would not prove the order, as texts merged late could have caught up
    // by then.
    bool mergedFirst = false, relabelledFirst = false;
    ASSERT_GT(TimeWhen([&] {
        if (Stored() != "fr") return false;
        mergedFirst = Merged("Localization_fr") && engine::ui::Localization::language() == "French";
        relabelledFirst = LabelText("Menu Root/UI Root/Options/OptionsMenu/Window/Back/Label") == "Retour";
        return true;
    }, 10.0), 0.0);
    EXPECT_TRUE(mergedFirst);
    EXPECT_TRUE(relabelledFirst);
    EXPECT_FALSE(ConfirmShown());
    EXPECT_FALSE(options->pendingLanguageCode());
    EXPECT_EQ(LabelText("Menu Root/UI Root/Options/OptionsMenu/Window/Language/Popup/Label"), "Français");
    // The text sizes are listed again in French.
    EXPECT_EQ(options->PopupFont->items, (std::vector<std::string>{"Normal", "Grand"}));
    EXPECT_FALSE(Merged("SCENARIO_GREYHALLOW_fr")) << "no game runs";
}

TEST_F(OptionsMenu, EnglishChangesAtOnceAndTheStoredLanguageDoesNothing) {
    // Picking what is already stored must neither ask nor leave a pending choice.
    Choose("English");  // the stored one
    EXPECT_FALSE(ConfirmShown());
    EXPECT_FALSE(options->pendingLanguageCode());

    // French is put in place first, so that going back to English is a real change and not the
    // case above.
    Choose("Français");
    options->OnLanguageChangeConfirmed();
    FinishChange("fr");
    Choose("English");
    EXPECT_FALSE(ConfirmShown()) << "English needs no confirmation";
    FinishChange("en");
    EXPECT_EQ(engine::ui::Localization::language(), "English");
}

TEST_F(OptionsMenu, ALanguageWithoutTextsShowsEnglishAndIsStoredAsChosen) {
    Choose("Deutsch");
    options->OnLanguageChangeConfirmed();
    FinishChange("de");
    // The stored code and the language shown may differ: the preference is "de" while the texts
    // stay English. The log names the language whose texts were not found.
    EXPECT_EQ(engine::ui::Localization::language(), "English");
    EXPECT_TRUE(host.log().Contains("German"));
}

TEST_F(OptionsMenu, OpeningPlaysNoSwitchSoundAndEachSwitchIsStored) {
    // The menu is closed, two switches are stored as off and the sound record is emptied.
    // Reopening then has to move the switches from the stored values, which is where an unwanted
    // sound would come from.
    options->Hide();
    QorPlayerPrefs::SetBool(MenuOptions::kPrefNarration, false);
    QorPlayerPrefs::SetBool(MenuOptions::kPrefMusic, false);
    host.audio().ClearCalls();
    menu->ShowOptions();
    EXPECT_FALSE(options->ToggleNarration->value());
    EXPECT_FALSE(options->ToggleMusic->value());
    EXPECT_TRUE(options->ToggleSoundFX->value());
    host.Step(2);
    // Counted after two more frames, so a sound played late during opening would be caught too.
    EXPECT_EQ(Plays("SoftButton"), 0);
    options->ToggleNarration->setValue(true);
    EXPECT_EQ(Plays("SoftButton"), 1);
    EXPECT_TRUE(QorPlayerPrefs::GetBool(MenuOptions::kPrefNarration, false));
    options->ToggleSoundFX->setValue(false);
    // The default given is the opposite of the expected value, so a switch that was never stored
    // would fail here. The narration check above does the same with false.
    EXPECT_FALSE(QorPlayerPrefs::GetBool(MenuOptions::kPrefSoundFX, true));
}

TEST_F(OptionsMenu, TheMenuStaysOpenWhileADialogOrAListIsOpen) {
    int closed = 0;
    // The listener refers to the local counter, so it is removed by its token at the end, before
    // the counter goes out of scope.
    auto token = options->Finished.Add([&] { ++closed; });
    Choose("Français");  // the confirmation dialog
    // The first of three refusals, for the confirmation dialog, the open list and the graphics
    // dialog. Each must leave the menu active.
    options->Hide();
    EXPECT_TRUE(options->gameObject()->activeSelf());
    options->OnLanguageChangeCanceled();

    options->PopupLanguage->Show();
    ASSERT_TRUE(options->PopupLanguage->isOpen());
    options->Hide();
    EXPECT_TRUE(options->gameObject()->activeSelf());
    options->PopupLanguage->Close();
    // Frames for the list to finish closing, so that its end does not count as still open in the
    // next step. The graphics dialog gets the same below.
    host.Step(20);

    options->OnGraphicsButtonClicked();
    options->Hide();
    EXPECT_TRUE(options->gameObject()->activeSelf());
    options->DialogGraphicSettings->OnBackButtonClicked();
    host.Step(30);

    // None of the refused closes may have announced an end. The one that succeeds raises the count
    // to exactly 1 and brings the main menu back.
    EXPECT_EQ(closed, 0);
    options->Hide();
    EXPECT_FALSE(options->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(menu->gameObject()->activeSelf());
    options->Finished.Remove(token);
}

TEST_F(OptionsMenu, InAGameTheScenarioTextsOfTheLanguageAreMergedToo) {
    const VorDatabase* db = VorDBManager::DB();
    auto model = std::make_shared<GameDataModel>();
    // The scenario and its variant come from the loaded database, so the scenario's French texts
    // can be found from the running session.
    model->GameScenario = db->GetScenario(1);
    model->GameVariant = db->GetVariantByName("Greyhallow_v1");
    GameData::Initialize(model);
    // A game needs both the initialised data and a controller in the scene. The confirm test above
    // has neither and expects the scenario's file not to be merged.
    engine::GameObject::Create("Game")->AddComponent<GameController>();
    Choose("Français");
    options->OnLanguageChangeConfirmed();
    FinishChange("fr");
    EXPECT_TRUE(Merged("SCENARIO_GREYHALLOW_fr"));
}

TEST_F(OptionsMenu, GraphicsSettingsAreAppliedAndStored) {
    using Qor::Common::GraphicSettings;
    options->OnGraphicsButtonClicked();
    Qor::Vor::Vor_GraphicSettings* dialog = options->DialogGraphicSettings.get();
    host.Step(30);
    EXPECT_EQ(dialog->ToggleVSync->value(), GraphicSettings::VSync());
    dialog->ToggleVSync->setValue(!GraphicSettings::VSync());
    // The default -1 is neither of the two stored values, so a setting that was not written cannot
    // pass for on or off.
    EXPECT_EQ(QorPlayerPrefs::GetInt(GraphicSettings::PREFERENCE_V_SYNC, -1), dialog->ToggleVSync->value() ? 1 : 0);

    const std::vector<std::string> qualities = dialog->PopupQuality->items;
    // At least two levels are needed, because the next steps switch to a different one.
    ASSERT_GE(qualities.size(), 2u);
    EXPECT_EQ(dialog->PopupQuality->value(), std::optional(qualities[static_cast<std::size_t>(GraphicSettings::Quality())]));
    // Picks a valid index that differs from the current one: level 0 leads to 1, any other level
    // to 0.
    const int other = GraphicSettings::Quality() == 0 ? 1 : 0;
    dialog->PopupQuality->setValue(qualities[static_cast<std::size_t>(other)]);
    EXPECT_EQ(GraphicSettings::Quality(), other);
    EXPECT_EQ(QorPlayerPrefs::GetInt(GraphicSettings::PREFERENCE_QUALITY, -1), other);
    // The level already active changes nothing, not even a sound.
    host.audio().ClearCalls();
    dialog->PopupQuality->setValue(qualities[static_cast<std::size_t>(other)]);
    // Choosing the active level again must end before the click sound, which the cleared record
    // makes visible.
    EXPECT_EQ(Plays("Button1"), 0);
}

}  // namespace
}  // namespace title_test
