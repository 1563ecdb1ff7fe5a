#pragma once
// The fixture of the puzzle tests: a headless host with the game's types and built-in resources,
// an empty board scene, and helpers that add the puzzle host, the registry, a sound player and
// script objects whose machine opens a puzzle in its state "Puzzle" and moves to "Won" on
// "SOLVED" or "Lost" on "GAVEUP".

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fsm/Fsm.h"
#include "engine/render/RenderTypes.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/GameStartup.h"
#include "framework/Common/Serialization/FsmSerializer.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "puzzles/Registry/Vor_PuzzleManager.h"

namespace puzzle_test {

inline const std::filesystem::path kSource = VOR_SOURCE_DIR;
using Qor::Common::SoundID;

/// A save's puzzle records as bytes of the binary save, and back (failures fail the test).
std::vector<std::uint8_t> WriteSave(const Qor::Vor::SavedPuzzleArray& records);
Qor::Vor::SavedPuzzleArray ReadSave(const std::vector<std::uint8_t>& bytes);

class PuzzleWorld : public ::testing::Test {
protected:
    PuzzleWorld();
    ~PuzzleWorld() override;

    /// A fresh, empty board scene (single mode): everything made before is gone.
    void NewBoard();
    /// The host under an interface root, with the built-in templates of the six kinds
    /// (`withTemplates`) or none.
    Qor::Vor::PuzzleViewController* AddHost(bool withTemplates = true);
    Qor::Vor::Vor_PuzzleManager* AddRegistry();
    /// A sound player that knows the puzzles' sounds; Played counts them.
    void AddSounds();
    int Played(SoundID id) const;

    /// An object at `path` (made with its parents) whose machine "Script" holds a new T in the
    /// state "Puzzle" (with FailEvent "GAVEUP" and CompletedEvent "SOLVED"), plus "Idle", "Won"
    /// and "Lost". The machine starts in "Idle"; Enter moves it into "Puzzle".
    template <class T>
    T* AddScript(const std::string& path, bool withSerializer = true) {
        engine::GameObject* go = MakePath(path);
        auto* component = go->AddComponent<engine::fsm::MachineComponent>();
        engine::fsm::Machine& m = component->machine();
        m.SetName("Script");
        auto& idle = m.AddState("Idle");
        auto& puzzle = m.AddState("Puzzle");
        auto& won = m.AddState("Won");
        auto& lost = m.AddState("Lost");
        idle.AddTransition(engine::fsm::EventId::Get("ENTER"), puzzle);
        puzzle.AddTransition(engine::fsm::EventId::Get("SOLVED"), won);
        puzzle.AddTransition(engine::fsm::EventId::Get("GAVEUP"), lost);
        won.AddTransition(engine::fsm::EventId::Get("ENTER"), puzzle);
        lost.AddTransition(engine::fsm::EventId::Get("ENTER"), puzzle);
        T* action = puzzle.AddAction<T>();
        action->FailEvent = engine::fsm::EventId::Get("GAVEUP");
        action->CompletedEvent = engine::fsm::EventId::Get("SOLVED");
        m.SetStartState("Idle");
        if (withSerializer) go->AddComponent<Qor::Common::FsmSerializer>();
        host.Step();
        return action;
    }
    static engine::fsm::Machine& MachineOf(const engine::fsm::Action& a) { return *a.machine(); }
    /// Sends "ENTER" to the action's machine and runs a frame.
    void Enter(const engine::fsm::Action& a);
    static std::string StateOf(const engine::fsm::Action& a) { return a.machine()->activeStateName(); }

    /// The open view closes as given up: its close control, then the slide-out.
    void GiveUp();
    /// Steps the clock by whole frames for `seconds`.
    void StepSeconds(double seconds) { host.headless().StepSeconds(seconds); }

    std::vector<std::string> Messages(engine::LogType type) const;

    /// The content database of the game's resources, with the sample puzzle layouts.
    static void UseSampleDatabase();
    /// The registry's records written into a save and read back, as a save and a load do.
    static Qor::Vor::SavedPuzzleArray SaveAndReadBack();
    /// A board with sounds, the host, the registry and a script object at "Board/Door" whose
    /// machine opens the puzzle of T.
    template <class T>
    T* PuzzleScene() {
        AddSounds();
        AddHost();
        AddRegistry();
        return AddScript<T>("Board/Door");
    }
    /// Gives the open puzzle up (if one is open), saves and reads the save back, loads it into a
    /// fresh board of T (its script set up by `prepare`) and opens the puzzle again.
    template <class T>
    T* ReopenAfterASave(const std::function<void(T&)>& prepare = {}) {
        if (Qor::Vor::PuzzleViewController::IsVisible()) GiveUp();
        const auto records = SaveAndReadBack();
        NewBoard();
        T* action = PuzzleScene<T>();
        if (prepare) prepare(*action);
        Qor::Vor::Vor_PuzzleManager::Load(records);
        Enter(*action);
        StepSeconds(0.6);
        return action;
    }
    /// The view on screen as a kind's view (null when none or another kind).
    template <class V>
    static V* ViewOf() {
        auto* host = Qor::Vor::PuzzleViewController::Instance();
        return host ? dynamic_cast<V*>(host->CurrentPuzzle()) : nullptr;
    }
    /// The signed turn from angle `a` to angle `b` in degrees, in (-180, 180].
    static float SignedTurn(float a, float b) {
        float d = std::fmod(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
    static std::string Text(const engine::ui::UILabel* label) { return label ? label->text() : "(none)"; }

    // Input through the event system, as a player gives it: window pixels from the top-left.
    /// Where an object's transform shows on the window.
    static glm::vec2 PixelOf(const engine::GameObject* go);
    /// A finger from `from` to `to` over `seconds`, lifted there; then `settle` seconds pass.
    void DragPixels(glm::vec2 from, glm::vec2 to, double seconds = 0.3, double settle = 0.5);
    void DragObject(const engine::GameObject* from, const engine::GameObject* to, double settle = 0.5) {
        DragPixels(PixelOf(from), PixelOf(to), 0.3, settle);
    }
    /// A tap on the next frame, the release on the one after; nothing steps.
    void PlayTap(const engine::GameObject* go);
    /// A tap (down, up on the next frame); then `settle` seconds pass.
    void TapPixels(glm::vec2 at, double settle = 0.1);
    void TapObject(const engine::GameObject* go, double settle = 0.1) { TapPixels(PixelOf(go), settle); }

    engine::testing::HeadlessHost host;

private:
    engine::GameObject* MakePath(const std::string& path);
};

}  // namespace puzzle_test
