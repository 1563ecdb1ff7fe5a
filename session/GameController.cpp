/*
 * Runs a game session as a state machine over _curPhase, with static calls forwarded to the live
 * instance. StartGame prepares the component collections, then either starts the scenario or loads
 * the save. From there EndCurrentPhase goes from Setup to Investigator and on between Investigator
 * and Mythos, updating round and aggression and saving only while the phase is Investigator.
 * LoadPhase sets a phase without that bookkeeping. Ending or quitting resets component
 * availability before the level loader takes over.
 */
#include "session/GameController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Serialization/GameSerializer.h"
#include "framework/Tools/DebugBehaviour.h"
#include "play/GraphActions/Vor/ExecuteMythosEvents.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/Items/Vor_ItemManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "play/Vor/Mythos/Vor_MythosManager.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "session/Models/AvailableComponentsManager.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Models/Scenario.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/GameView/Vor_TintManager.h"
#include "session/Vor/Investigators/Vor_InvestigatorManager.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"
#include "session/Vor/Tiles/Vor_RoomManager.h"
#include "session/Vor/Vor_Globals.h"
#include "session/Vor/Vor_LevelLoader.h"
#include "session/Vor/Vor_ScenarioController.h"

using Qor::Common::AudioController;
using Qor::Common::GameSerializer;
using Qor::Common::LoopID;
using Qor::Common::MasterMessageCache;

/// The game's answers to the board's input.
class GameController::Guards final : public Qor::Common::IBoardGuards {
public:
    bool IsShowingMessage() const override { return MessageViewManager::IsVisible(); }
    bool IsPuzzleVisible() const override { return Qor::Vor::PuzzleViewController::IsVisible(); }
    // Goes through SetInputDelay, so the sum is capped: 1.5 seconds left plus 1 more gives 2, not
    // 2.5.
    void AddInputDelay(float seconds) override { SetInputDelay(InputDelay() + seconds); }
    bool IsInputDelayed() const override { return InputDelay() > 0.0f; }
    int GetRevealedTileCount() const override { return Vor_MapTileManager::GetRevealedTileCount(); }
};

namespace {

void ResetAvailability() {
    if (AvailableComponentsManager* components = VorDBManager::CollectionManager()) components->Reset();
}

void ReturnOnUnreadableSave() {
    // Never a half-built board: the files stay for another try.
    DebugBehaviour::LogError("The saved game could not be read; returning to the title screen.");
    Vor_LevelLoader::QuitToTitlescreen();
}

}  // namespace

GameController::GameController() = default;
// Defined here, where Guards is a complete type, because the unique_ptr member needs that to
// destroy it.
GameController::~GameController() = default;

// --- static operations ---

GamePhase GameController::CurrentPhase() { return Instance() ? Instance()->_curPhase : GamePhase::Invalid; }

void GameController::StartGame() {
    if (GameController* c = Instance()) c->StartCoroutine(c->CoroutineStartGame());
}

void GameController::EndCurrentPhase(bool autosave) {
    if (GameController* c = Instance()) c->ImplEndCurrentPhase(autosave);
}

void GameController::LoadPhase(GamePhase phase) {
    if (GameController* c = Instance()) c->ImplForceNewPhase(phase);
}

// Save itself tests only the phase, so a caller that must not save under an open message has to
// ask here first.
bool GameController::CanSave() {
    return Instance() && !Vor_Globals::IsShowingMessage() && Instance()->_curPhase == GamePhase::Investigator;
}

void GameController::Save() {
    if (GameController* c = Instance()) c->ImplSave();
}

void GameController::Load() {
    if (GameController* c = Instance()) c->ImplLoad();
}

void GameController::EndGame(bool isVictory, Cutscene cutscene) {
    if (GameController* c = Instance()) c->ImplEndGame(isVictory, cutscene);
}

void GameController::QuitToTitlescreen(bool save) {
    if (GameController* c = Instance()) c->ImplQuitToTitlescreen(save);
}

float GameController::InputDelay() { return Instance() ? Instance()->_curInputDelay : 0.0f; }

void GameController::SetInputDelay(float value) {
    if (GameController* c = Instance()) c->_curInputDelay = std::min(value, kMaxInputDelayInSeconds);
}

std::shared_ptr<LocalizationPacket> GameController::CurrentObjective() {
    return Instance() ? Instance()->_curObjective : nullptr;
}

void GameController::SetCurrentObjective(std::shared_ptr<LocalizationPacket> packet) {
    GameController* c = Instance();
    if (!c || c->_curObjective == packet) return;
    c->_curObjective = std::move(packet);
    // Reads the stored member because packet has been moved from. Clearing the objective also
    // comes through here, with a null pointer.
    Vor_InGameMenuManager::ChangeObjective(c->_curObjective.get());
}

Cutscene GameController::CurrentWinCutscene() { return Instance() ? Instance()->_curWinCutscene : Cutscene::INVALID; }

void GameController::SetCurrentWinCutscene(Cutscene cutscene) {
    if (GameController* c = Instance()) c->_curWinCutscene = cutscene;
}

bool GameController::IsWinEnabled() { return Instance() && Instance()->_isWinEnabled; }

void GameController::SetIsWinEnabled(bool value) {
    if (GameController* c = Instance()) c->_isWinEnabled = value;
}

bool GameController::IsGameOver() { return !Instance() || Instance()->_isGameOver; }

bool GameController::InputEnabled() {
    if (Vor_Globals::IsShowingMessage()) return false;
    // Both tests are needed: a selection left in a hidden drawer does not block input.
    if (Vor_MonsterMenuViewManager::IsVisible() && Vor_MonsterMenuViewManager::IsItemSelected()) return false;
    if (Vor_ItemMenuViewManager::IsVisible() && Vor_ItemMenuViewManager::IsItemSelected()) return false;
    return true;
}

// --- the object's life ---

void GameController::Initialize() {
    _guards = std::make_unique<Guards>();
    // The board gets a plain pointer while _guards keeps ownership, so Shutdown has to withdraw it
    // before this object is destroyed.
    Qor::Common::BoardGuards::Install(_guards.get());
}

void GameController::Shutdown() {
    // Withdraws the guards only if they are still the installed ones, so that a set installed
    // later by another owner stays in place.
    if (_guards && Qor::Common::BoardGuards::Installed() == _guards.get()) Qor::Common::BoardGuards::Install(nullptr);
    SingletonBehaviour<GameController>::Shutdown();
}

// Until this runs the phase is Invalid, and EndCurrentPhase does nothing.
void GameController::Start() { _curPhase = GamePhase::Setup; }

void GameController::Update() {
    const float dt = engine::Time::deltaTime();
    if (_curInputDelay > 0.0f) _curInputDelay = std::max(_curInputDelay - dt, 0.0f);
    // The count goes on during an input delay, so a cleanup that falls due then runs in the first
    // frame after it: due at 300 seconds with 1 second of delay left, it comes at about 301.
    _timeLastGC += dt;
    // No collector to force in C++; what a collection would have freed, the unused assets are.
    if (_timeLastGC >= kMaxGCDelayInSeconds && _curInputDelay <= 0.0f) {
        engine::assets::Resources::UnloadUnusedAssets();
        _timeLastGC = 0.0f;
    }
}

// --- the start ---

engine::Routine GameController::CoroutineStartGame() {
    // Comes before the scenario start and the load, so both find the reserved components already
    // taken.
    InitializeCollections();
    AudioController::PlayAmbient(LoopID::Ambient_GameViewAtmosphere, false);
    // Runs alongside this routine and is not awaited; it lasts until the game is over.
    StartCoroutine(CoroutineAmbientAudioCheck());
    Vor_MythosManager::SetScenario(GameData::Scenario());
    co_await engine::WaitForSeconds{0.1f};
    if (auto op = engine::assets::Resources::UnloadUnusedAssets()) co_await op;
    co_await engine::WaitForSeconds{0.1f};

    Vor_TintManager::SetTint(true);
    // Read once, so that the choice before the frame wait and the one after it agree.
    const bool isSavedGame = GameData::IsSavedGame();
    if (!isSavedGame) Vor_ScenarioController::StartScenario();
    co_await engine::NextFrame{};

    if (isSavedGame) {
        DebugBehaviour::Log("Game started: continuing the saved game");
        // The load path ends here, so the phase label and the log stream below are set up for a
        // new game only.
        ImplLoad();
        co_return;
    }
    DebugBehaviour::Log("Game started: a new game");
    Vor_GameViewManager::SetPhaseLabel(_curPhase);
    MasterMessageCache::OpenLogStream(MasterMessageCache::kFilePath(), false);
    MasterMessageCache::SetLogStreamOpen(true);
}

void GameController::ImplStartGame() {
    Vor_ScenarioController::StartScenario();
    Vor_TintManager::SetTint(true);
}

void GameController::InitializeCollections() {
    AvailableComponentsManager* components = VorDBManager::CollectionManager();
    ::Scenario* scenario = GameData::Scenario();
    if (!components || !scenario) return;
    // Starts from a full reset, so running this again does not count the same components twice.
    components->Reset();
    // One Use per entry: an item listed twice, within a list or across lists, is taken twice.
    for (const auto* list : {&scenario->BlacklistedItems(), &scenario->ReservedItems(), &scenario->InitialItemsAlreadyInScene()})
        for (const auto& item : *list)
            if (item) components->Use(item.get());

    // Only a debug game generates the list here; any other new game needs it beforehand, or gets
    // the warning and no starting items.
    if (GameData::IsDebugGame()) scenario->GenerateStartingItems(Vor_InvestigatorManager::Investigators);
    if (!GameData::IsSavedGame()) {
        if (!scenario->GeneratedStartingItems) {
            DebugBehaviour::LogWarning(kNoStartingItems);
        } else {
            // The copies already on the board are not spawned again: one skip per listed copy.
            std::vector<const ItemModel*> inScene;
            for (const auto& item : scenario->InitialItemsAlreadyInScene())
                if (item) inScene.push_back(item.get());
            for (ItemModel* item : *scenario->GeneratedStartingItems) {
                if (!item) continue;
                // Compares by pointer and uses up one entry per skip. With one lamp in the scene
                // and a starting list of lamp, lamp, rope, the first lamp is skipped, while the
                // second lamp and the rope go on to the availability check.
                if (auto it = std::find(inScene.begin(), inScene.end(), item); it != inScene.end()) {
                    inScene.erase(it);
                    continue;
                }
                // An item with no copy left after the marking above is left out without a message.
                if (components->GetAvailableCount(item) > 0) Vor_ItemManager::SpawnItem(item);
            }
        }
    }
    // Outside the saved-game test, so reserved monsters are taken for new and loaded games alike.
    for (const auto& monster : scenario->ReservedMonsters())
        if (monster) components->Use(monster.get());
}

engine::Routine GameController::CoroutineAmbientAudioCheck() {
    while (!_isGameOver) {
        // Starts the atmosphere only when nothing plays or loops, so another track is not cut off;
        // a silence can last up to about two seconds.
        if (!AudioController::IsBGPlaying() && !AudioController::IsBGLooping())
            AudioController::PlayAmbient(LoopID::Ambient_GameViewAtmosphere, false);
        co_await engine::WaitForSeconds{2.0f};
    }
}

// --- phases ---

void GameController::SetPhase(GamePhase phase) { _curPhase = phase; }

void GameController::RaisePhaseChanged() {
    if (PhaseChanged.HasListeners()) PhaseChanged.Invoke(_curPhase);
}

void GameController::ImplEndCurrentPhase(bool autosave) {
    switch (_curPhase) {
        case GamePhase::Setup:
            // The phase changes before the save because ImplSave returns at once outside
            // Investigator.
            SetPhase(GamePhase::Investigator);
            GameData::SetRound(1, true);
            if (autosave) ImplSave();
            break;
        case GamePhase::Investigator:
            // Here the save has to come before the change of phase, for the same reason: once the
            // phase is Mythos, nothing would be written.
            if (autosave) ImplSave();
            SetPhase(GamePhase::Mythos);
            // CurrentPhase already gives Mythos while this runs.
            Vor_MythosManager::EndInvestigatorPhase();
            break;
        case GamePhase::Mythos:
            // After a failed event the phase stays Mythos: round and aggression are untouched and
            // PhaseChanged is not raised.
            if (ExecuteMythosEvents::DidErrorOccur()) return;
            Vor_Globals::SetIsHorrorStep(false);
            Vor_MythosManager::EndMythosPhase();
            SetPhase(GamePhase::Investigator);
            GameData::SetRound(GameData::Round() + 1, true);
            GameData::SetAggression(GameData::Aggression() + 1);
            Vor_MapTileManager::ClearTiles(true);
            Vor_RoomManager::ClearRooms(true);
            // Saves last, so the record holds the start of the new round: leaving round 3 with
            // aggression 5 stores round 4 and aggression 6.
            if (autosave) ImplSave();
            break;
        default: return;
    }
    // Listeners run after the bookkeeping and any autosave, so what they change is not in that
    // save.
    RaisePhaseChanged();
}

// Unlike ImplEndCurrentPhase, this leaves round, aggression and the save alone, raises no event
// and sets the phase label itself. Forcing the current phase does nothing, and only Mythos and
// Investigator can be forced.
void GameController::ImplForceNewPhase(GamePhase newPhase) {
    if (newPhase == _curPhase) return;
    switch (newPhase) {
        case GamePhase::Mythos:
            Vor_TintManager::SetTint(false);
            // A manager's closing step runs only if its phase was really active; going from Setup
            // to Mythos skips it.
            if (_curPhase == GamePhase::Investigator) Vor_MythosManager::EndInvestigatorPhase();
            break;
        case GamePhase::Investigator:
            Vor_Globals::SetIsHorrorStep(false);
            Vor_TintManager::SetTint(true);
            if (_curPhase == GamePhase::Mythos) Vor_MythosManager::EndMythosPhase();
            break;
        default: return;
    }
    SetPhase(newPhase);
    Vor_GameViewManager::SetPhaseLabel(_curPhase);
    if (_curPhase != GamePhase::Mythos) Vor_TintManager::SetTint(true);
}

// --- save, load, leaving ---

void GameController::ImplSave() {
    if (_curPhase != GamePhase::Investigator) return;
    // The session record goes first; if it fails, the serializer is not started, so no new board
    // is written beside an old record.
    if (!GameData::SaveGameData()) {
        DebugBehaviour::LogError("Save skipped: the session record could not be written.");
        return;
    }
    GameSerializer::Save();
}

void GameController::ImplLoad() {
    MessageViewManager::Hide();
    // Failure can show in two places, the callback's flag and the return value when loading does
    // not start; both lead back to the title screen.
    const bool started = GameSerializer::Load([](bool loaded) {
        if (!loaded) ReturnOnUnreadableSave();
    });
    if (!started) ReturnOnUnreadableSave();
}

void GameController::ImplEndGame(bool /*isVictory*/, Cutscene cutscene) {
    // Also stops the ambient audio loop at its next check. The victory flag is unused; the
    // cutscene alone carries the outcome.
    _isGameOver = true;
    ResetAvailability();
    GameData::ClearSavedGameData();
    Vor_LevelLoader::EndGame(cutscene);
}

void GameController::ImplQuitToTitlescreen(bool save) {
    // Saves before availability is reset and the scene is left, while the session is still whole.
    // Unlike ImplEndGame, quitting keeps the saved game data and does not mark the game as over.
    if (save) ImplSave();
    DebugBehaviour::Log(save ? "Game saved; back to the title screen" : "Game left for the title screen");
    ResetAvailability();
    Vor_LevelLoader::QuitToTitlescreen();
}
