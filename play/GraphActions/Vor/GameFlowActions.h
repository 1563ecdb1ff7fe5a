#pragma once
// Steering the game from a script: ending the phase, the objective, the end of the game.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Action.h"
#include "session/Models/Cutscene.h"
#include "session/Models/LocalizationPacket.h"

/// Ends the current phase, with its autosave.
class ForceEndCurrentPhase : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<ForceEndCurrentPhase>&) {}
    void OnEnter() override;
};

/// Sets the game's objective and win cutscene; with `ShowMessage`, shows the objective (not
/// logged) and, when the players acknowledge it, hides it and sends "NEXT".
class SetGameObjective : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetGameObjective>& t);
    void Reset() override;
    void OnEnter() override;
    std::string ErrorCheck() const override;

    LocalizationPacket Objective;
    engine::fsm::BoolParam ShowMessage;
    bool WinConditionEnabled = false;
    Cutscene WinCutscene = Cutscene::INVALID;
};

/// Ends the game with `EndCutscene`, won when `IsVictory`; for a manual quit only keeps the
/// cutscene the in-game menu plays when the players give up.
class SetGameOver : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<SetGameOver>& t);
    void Reset() override;
    void OnEnter() override;
    std::string ErrorCheck() const override;

    Cutscene EndCutscene = Cutscene::INVALID;
    engine::fsm::BoolParam IsForManualQuit;
    engine::fsm::BoolParam IsVictory;
};
