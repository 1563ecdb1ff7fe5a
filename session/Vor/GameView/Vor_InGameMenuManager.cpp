/*
 * Drives the in-game menu as a small set of swapped views plus one pending question. A button that
 * ends the session or sets the fire records a ConfirmationType and puts the confirmation dialogue
 * in place of the main menu; ConfirmationConfirm later acts on the recorded type, and
 * ConfirmationCancel drops it. Showing and hiding go through PanelTween, whose object is active
 * only from ShowMenu until the hiding coroutine ends. Widget references are tested before use, so
 * a panel with some of them unset still works for the rest.
 */
#include "session/Vor/GameView/Vor_InGameMenuManager.h"

#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Tools/QorTools.h"
#include "play/Vor/MessageLog/MessageLogView.h"
#include "session/GameController.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Vor/GameData.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::AudioController;
using Qor::Common::SoundID;

namespace {

void PlayClick() { AudioController::PlaySound(SoundID::UI_Button1); }

// Reads the reference once and skips an unset one, so callers can switch optional views without
// testing them first.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}

}  // namespace

// The registered names are plain strings, separate from the member pointers: renaming a C++ member
// does not change the name under which it is registered.
void Vor_InGameMenuManager::Describe(engine::assets::TypeBuilder<Vor_InGameMenuManager>& t) {
    using M = Vor_InGameMenuManager;
    t.Field("CutsceneTransitioner", &M::CutsceneTransitioner)
        .Field("PanelTween", &M::PanelTween)
        .Field("MainMenu", &M::MainMenu)
        .Field("MessageLog", &M::MessageLog)
        .Field("ConfirmationDialogue", &M::ConfirmationDialogue)
        .Field("ConfirmationMessage", &M::ConfirmationMessage)
        .Field("MenuTable", &M::MenuTable)
        .Field("ButtonWin", &M::ButtonWin)
        .Field("LabelObjectiveTitle", &M::LabelObjectiveTitle)
        .Field("LabelObjectiveDescription", &M::LabelObjectiveDescription)
        .Field("ButtonSaveAndQuit", &M::ButtonSaveAndQuit)
        .Field("LabelConfirmationDialogConfirm", &M::LabelConfirmationDialogConfirm)
        .Method("ShowMenu", &M::ShowMenu)
        .Method("HideMenu", &M::HideMenu)
        .Method("ResumeClicked", &M::ResumeClicked)
        .Method("MessageLogClicked", &M::MessageLogClicked)
        .Method("MessageLogClose", &M::MessageLogClose)
        .Method("OnButtonSetFireClicked", &M::OnButtonSetFireClicked)
        .Method("GameOverClicked", &M::GameOverClicked)
        .Method("LoseScenarioClicked", &M::LoseScenarioClicked)
        .Method("QuitScenarioClicked", &M::QuitScenarioClicked)
        .Method("ConfirmationConfirm", &M::ConfirmationConfirm)
        .Method("ConfirmationCancel", &M::ConfirmationCancel);
}

void Vor_InGameMenuManager::Initialize() {
    // The ending is static and outlives this object, so without this reset a choice made for an
    // earlier scenario would carry over into the next.
    LoseScenarioCutscene = Cutscene::All_InvestigatorDeath;
    gameObject()->SetActive(false);
}

// --- static operations ---

void Vor_InGameMenuManager::ChangeObjective(const LocalizationPacket* descriptionKey) {
    Vor_InGameMenuManager* m = Instance();
    if (m && m->LabelObjectiveDescription) m->LabelObjectiveDescription->UpdateLocalization(descriptionKey);
}

void Vor_InGameMenuManager::EnableWinCondition(bool enable, Cutscene /*cutscene*/) {
    Vor_InGameMenuManager* m = Instance();
    if (m && m->ButtonWin) m->ButtonWin->setIsEnabled(enable);
}

void Vor_InGameMenuManager::ChangeLoseScenarioCutscene(Cutscene cutscene) {
    // Initialize overwrites the value, so one stored before the menu exists would be lost; it is
    // ignored instead.
    if (InstanceExists()) LoseScenarioCutscene = cutscene;
}

// --- showing and hiding ---

void Vor_InGameMenuManager::ShowMenu() {
    // Forgets any earlier question, so a confirm without a new one does nothing.
    _currentConfirmation = ConfirmationType::INVALID;
    // Hiding leaves this object inactive, so it is switched on again before the tween plays.
    if (PanelTween) PanelTween->gameObject()->SetActive(true);
    // The panel can have been closed from the dialogue, as confirming the fire does, which leaves
    // the main menu off and the dialogue on. Both are put back here on each opening.
    SetActive(MainMenu, true);
    SetActive(ConfirmationDialogue, false);
    // Asked at each opening only; the button does not follow a change in CanSave while the menu
    // stays open.
    if (ButtonSaveAndQuit) ButtonSaveAndQuit->setIsEnabled(GameController::CanSave());
    if (PanelTween) PanelTween->PlayForward();
}

void Vor_InGameMenuManager::HideMenu() { StartCoroutine(CoroutineHideMenu()); }

// Waits for the tween to finish before switching the panel's object off; doing it earlier would
// cut the animation short. Without a tween there is nothing to hide and the routine ends at once.
engine::Routine Vor_InGameMenuManager::CoroutineHideMenu() {
    if (!PanelTween) co_return;
    co_await QorTools::CoroutinePlay(engine::Ref<engine::ui::UITweener>(PanelTween.get()), false);
    // Tested again because other code can run, and the reference can change, while the coroutine
    // is suspended.
    if (PanelTween) PanelTween->gameObject()->SetActive(false);
}

// --- buttons ---

void Vor_InGameMenuManager::ResumeClicked() {
    // Checked before the sound, so a tap while the log covers the menu is ignored silently.
    if (MessageLog && MessageLog->IsVisible()) return;
    PlayClick();
    HideMenu();
}

// Swaps the main menu for the log, opened with the current round; MessageLogClose makes the
// opposite swap.
void Vor_InGameMenuManager::MessageLogClicked() {
    PlayClick();
    SetActive(MainMenu, false);
    if (MessageLog) MessageLog->Show(GameData::Round());
}

void Vor_InGameMenuManager::MessageLogClose() {
    PlayClick();
    SetActive(MainMenu, true);
    if (MessageLog) MessageLog->Hide();
}

void Vor_InGameMenuManager::GameOverClicked() { ShowConfirmationView(ConfirmationType::GameOver, "MENU_CONFIRM_END", "UI_END_GAME"); }

void Vor_InGameMenuManager::LoseScenarioClicked() {
    ShowConfirmationView(ConfirmationType::LoseScenario, "MENU_CONFIRM_LOSE", "UI_END_GAME");
}

void Vor_InGameMenuManager::QuitScenarioClicked() {
    // While a game message is showing, the quit button does nothing and makes no sound.
    if (Vor_Globals::IsShowingMessage()) return;
    ShowConfirmationView(ConfirmationType::QuitScenario, "MENU_CONFIRM_QUIT", "UI_CONFIRM");
}

// Only asks the question; the fire is marked in ConfirmationConfirm.
void Vor_InGameMenuManager::OnButtonSetFireClicked() {
    ShowConfirmationView(ConfirmationType::FireConfirmation, "MENU_CONFIRM_FIRE", "UI_CONFIRM");
}

// Common path of the four buttons that need a confirmation. The type and both texts are set before
// the dialogue is switched on, so what the players read matches what confirming will do.
void Vor_InGameMenuManager::ShowConfirmationView(ConfirmationType type, const char* messageKey, const char* confirmKey) {
    PlayClick();
    _currentConfirmation = type;
    if (ConfirmationMessage) ConfirmationMessage->setText(engine::ui::Localization::Get(messageKey));
    if (LabelConfirmationDialogConfirm) LabelConfirmationDialogConfirm->setText(engine::ui::Localization::Get(confirmKey));
    SetActive(MainMenu, false);
    SetActive(ConfirmationDialogue, true);
}

void Vor_InGameMenuManager::ConfirmationConfirm() {
    PlayClick();
    switch (_currentConfirmation) {
        case ConfirmationType::GameOver:
            // Passing false leaves without saving, while the QuitScenario case passes true. Of the
            // cases here, this is the only one that clears the saved game data itself.
            GameController::QuitToTitlescreen(false);
            GameData::ClearSavedGameData();
            break;
        // The first argument marks a defeat. The ending is All_InvestigatorDeath unless
        // ChangeLoseScenarioCutscene has replaced it since the menu was initialised.
        case ConfirmationType::LoseScenario: GameController::EndGame(false, LoseScenarioCutscene); break;
        case ConfirmationType::QuitScenario: GameController::QuitToTitlescreen(true); break;
        case ConfirmationType::FireConfirmation:
            // The one confirmed choice that keeps the session running: it sets the flag and closes
            // the menu. The pending type stays in place until ShowMenu or another button resets
            // it.
            GameData::SetIsFireBurning(true);
            HideMenu();
            break;
        case ConfirmationType::INVALID: break;
    }
}

void Vor_InGameMenuManager::ConfirmationCancel() {
    PlayClick();
    _currentConfirmation = ConfirmationType::INVALID;
    SetActive(MainMenu, true);
    SetActive(ConfirmationDialogue, false);
}
