#pragma once
// Vor_InGameMenuManager: the pause panel of a running game. It shows the scenario's objective,
// opens the message log, marks the fire, and ends the session behind a confirmation: save and
// quit, lose the scenario (its defeat ending plays and the save goes), or end the game without
// saving. Static operations do nothing without the menu.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/UISimpleTable.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "session/Models/Cutscene.h"

class LocalizationPacket;
class MessageLogView;

class Vor_InGameMenuManager : public SingletonBehaviour<Vor_InGameMenuManager> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_InGameMenuManager>& t);

    enum class ConfirmationType { INVALID = 0, GameOver = 1, LoseScenario = 2, QuitScenario = 3, FireConfirmation = 4 };

    /// The ending played when the players choose to lose; reset when the menu initialises.
    inline static Cutscene LoseScenarioCutscene = Cutscene::All_InvestigatorDeath;

    static Vor_InGameMenuManager* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }
    /// The objective's text shows the packet.
    static void ChangeObjective(const LocalizationPacket* descriptionKey);
    /// The win button is enabled or disabled; the cutscene is not used.
    static void EnableWinCondition(bool enable, Cutscene cutscene);
    /// Only once the menu is initialised.
    static void ChangeLoseScenarioCutscene(Cutscene cutscene);

    void ShowMenu();
    void HideMenu();

    // Bound to the panel's buttons.
    void ResumeClicked();
    void MessageLogClicked();
    void MessageLogClose();
    void OnButtonSetFireClicked();
    void GameOverClicked();
    void LoseScenarioClicked();
    void QuitScenarioClicked();
    void ConfirmationConfirm();
    void ConfirmationCancel();

    ConfirmationType currentConfirmation() const { return _currentConfirmation; }

    engine::Ref<engine::ui::TweenAlpha> CutsceneTransitioner;
    engine::Ref<engine::ui::TweenAlpha> PanelTween;
    engine::Ref<engine::GameObject> MainMenu;
    engine::Ref<MessageLogView> MessageLog;
    engine::Ref<engine::GameObject> ConfirmationDialogue;
    engine::Ref<engine::ui::UILabel> ConfirmationMessage;
    engine::Ref<Qor::Common::UISimpleTable> MenuTable;
    engine::Ref<engine::ui::UIButton> ButtonWin;
    engine::Ref<Qor::Common::LocalizedTextWidget> LabelObjectiveTitle;
    engine::Ref<Qor::Common::LocalizedTextWidget> LabelObjectiveDescription;
    engine::Ref<engine::ui::UIButton> ButtonSaveAndQuit;
    engine::Ref<engine::ui::UILabel> LabelConfirmationDialogConfirm;

protected:
    void Initialize() override;

private:
    void ShowConfirmationView(ConfirmationType type, const char* messageKey, const char* confirmKey);
    engine::Routine CoroutineHideMenu();

    ConfirmationType _currentConfirmation = ConfirmationType::INVALID;
};
