/*
 * Lets a script steer the game through GameController: end the phase, set the objective and its
 * win cutscene, or end the game. Each action finishes within its entry, except an objective shown
 * as a message, which stays active until the players answer. The ErrorCheck methods report
 * authoring problems as text; entering the state does not consult them.
 */
#include "play/GraphActions/Vor/GameFlowActions.h"

#include <memory>

#include "engine/fsm/Authoring.h"
#include "engine/fsm/Machine.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "session/GameController.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Vor_Globals.h"

void ForceEndCurrentPhase::OnEnter() {
    GameController::EndCurrentPhase(true);
    Finish();
}

void SetGameObjective::Describe(engine::assets::TypeBuilder<SetGameObjective>& t) {
    t.Field("Objective", &SetGameObjective::Objective)
        .Field("ShowMessage", &SetGameObjective::ShowMessage)
        .Field("WinConditionEnabled", &SetGameObjective::WinConditionEnabled)
        .Field("WinCutscene", &SetGameObjective::WinCutscene);
}

void SetGameObjective::Reset() {
    WinCutscene = Cutscene::INVALID;
    Objective = LocalizationPacket();
}

void SetGameObjective::OnEnter() {
    // A packet without a key passes null as the objective. Otherwise a copy is handed over, so the
    // objective does not depend on this action's lifetime.
    GameController::SetCurrentObjective(Objective.Key ? std::make_shared<LocalizationPacket>(Objective) : nullptr);
    GameController::SetCurrentWinCutscene(WinCutscene);
    // Without a message the action ends here and sends no event; "NEXT" comes only from the
    // players' answer.
    if (!Get(ShowMessage)) return Finish();
    using Placement = MessageViewManager::PopupPlacement;
    // The message may outlive this machine: its answer then goes nowhere.
    std::weak_ptr<engine::detail::LifeToken> life = machine()->life();
    MessageViewManager::ShowNormal(Objective, MessageViewManager::PopupStyle(),
                                   Placement(false, Placement::PopupCenterOn::Center, glm::vec3(0.0f)), [this, life] {
                                       auto alive = life.lock();
                                       // The token is tested first because `this` may be gone with
                                       // its machine; active() may be called only once the machine
                                       // is known to live. An answer after the state was left is
                                       // dropped here too.
                                       if (!alive || !alive->alive || !active()) return;
                                       // Outside the machine's passes: "NEXT" first, or the
                                       // state's completion would leave it.
                                       MessageViewManager::Hide();
                                       SendEvent(engine::fsm::EventId::Get(Vor_Globals::Event_Next));
                                       Finish();
                                   });
}

std::string SetGameObjective::ErrorCheck() const {
    // WinConditionEnabled matters to this check alone: OnEnter passes on the cutscene whatever the
    // flag says.
    if (WinConditionEnabled && WinCutscene == Cutscene::INVALID) return "Objective has WinCondition, with no WinCutscene";
    return {};
}

void SetGameOver::Describe(engine::assets::TypeBuilder<SetGameOver>& t) {
    t.Field("EndCutscene", &SetGameOver::EndCutscene)
        .Field("IsForManualQuit", &SetGameOver::IsForManualQuit)
        .Field("IsVictory", &SetGameOver::IsVictory);
}

void SetGameOver::Reset() {
    EndCutscene = Cutscene::INVALID;
    IsForManualQuit = {};
    IsVictory = {};
}

void SetGameOver::OnEnter() {
    // A manual quit takes precedence: even with IsVictory set, only the cutscene is stored and the
    // game goes on. Otherwise an unset IsVictory ends nothing, while one set to false ends the
    // game as not won.
    if (Get(IsForManualQuit))
        Vor_InGameMenuManager::LoseScenarioCutscene = EndCutscene;
    else if (IsSet(IsVictory))
        GameController::EndGame(Get(IsVictory), EndCutscene);
    Finish();
}

std::string SetGameOver::ErrorCheck() const { return EndCutscene == Cutscene::INVALID ? "EndCutscene is Invalid" : std::string(); }
