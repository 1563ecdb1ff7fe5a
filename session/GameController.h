#pragma once
// GameController: the flow of one running game. It owns the phase, starts the game once the
// scenario scene is loaded, moves from phase to phase with the round, aggression and autosave,
// ends the game or returns to the title screen, and keeps the scenario's objective, the victory
// ending and the short input delay that blocks board input after animations. It lives with the
// game's scenes; while it lives it answers the board's guards.
//
// Every static operation finds the one live controller and, without one, does nothing or gives
// the neutral value.

#include <memory>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Event.h"
#include "framework/Common/Nodes/BoardGuards.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "session/GamePhase.h"
#include "session/Models/Cutscene.h"

class LocalizationPacket;

class GameController : public SingletonBehaviour<GameController> {
public:
    using PhaseChangedDelegate = engine::Event<GamePhase>;

    static constexpr float kMaxInputDelayInSeconds = 2.0f;
    static constexpr float kMaxGCDelayInSeconds = 300.0f;
    static constexpr const char* kNoStartingItems = "No starting items found.";

    static void Describe(engine::assets::TypeBuilder<GameController>&) {}

    static GameController* Instance() { return s_instance.get(); }

    /// Raised after EndCurrentPhase has changed the phase.
    PhaseChangedDelegate PhaseChanged;

    static GamePhase CurrentPhase();
    static void StartGame();
    static void EndCurrentPhase(bool autosave);
    /// The phase of a loaded save; raises no event.
    static void LoadPhase(GamePhase phase);
    static bool CanSave();
    static void Save();
    static void Load();
    static void EndGame(bool isVictory, Cutscene cutscene);
    static void QuitToTitlescreen(bool save);
    static float InputDelay();
    /// Stores the value, at most kMaxInputDelayInSeconds; callers add to the current value.
    static void SetInputDelay(float value);
    static std::shared_ptr<LocalizationPacket> CurrentObjective();
    /// A packet other than the current one (by identity) is stored and shown in the in-game menu.
    static void SetCurrentObjective(std::shared_ptr<LocalizationPacket> packet);
    static Cutscene CurrentWinCutscene();
    static void SetCurrentWinCutscene(Cutscene cutscene);
    static bool IsWinEnabled();
    static void SetIsWinEnabled(bool value);
    /// True without a controller.
    static bool IsGameOver();
    /// False while a message shows, or a drawer shows with an entry selected.
    static bool InputEnabled();

    void ImplSave();
    void ImplLoad();
    void ImplEndCurrentPhase(bool autosave);
    void ImplEndGame(bool isVictory, Cutscene cutscene);
    void ImplQuitToTitlescreen(bool save);
    void ImplForceNewPhase(GamePhase newPhase);
    void ImplStartGame();
    void InitializeCollections();

    GameController();
    ~GameController() override;

protected:
    void Initialize() override;
    void Shutdown() override;
    void Start() override;
    void Update() override;

private:
    class Guards;

    engine::Routine CoroutineStartGame();
    engine::Routine CoroutineAmbientAudioCheck();
    void SetPhase(GamePhase phase);
    void RaisePhaseChanged();

    GamePhase _curPhase = GamePhase::Invalid;
    std::shared_ptr<LocalizationPacket> _curObjective;
    bool _isWinEnabled = false;
    Cutscene _curWinCutscene = Cutscene::INVALID;
    bool _isGameOver = false;
    float _curInputDelay = 0.0f;
    float _timeLastGC = 0.0f;
    std::unique_ptr<Guards> _guards;
};
