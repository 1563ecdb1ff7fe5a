// The slide, rotate, pipe and tower puzzles on their real templates, on the null renderer:
// opening each kind (the host makes the view and its board from the templates, then the first
// frame), and a frame of a slide tile dragged by a finger across its neighbours.
// Goals in release: an opening under 15 ms; a drag frame under 0.5 ms.

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "BenchResources.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/testing/HeadlessHost.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITypes.h"
#include "framework/Common/GameStartup.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "puzzles/PicturePuzzle/PicturePuzzleView.h"

namespace {

using namespace Qor::Vor;

// Provides a headless scene with one puzzle controller, and times puzzles opened through its
// static start functions. Each opening benchmark passes Opening a callback that builds puzzle data
// and starts the view; Opening steps the host one frame, then closes the view with the clock
// paused. The drag benchmark instead keeps one view open and replays a finger script over it. The
// constructor registers types and sets the resource root before it creates objects, and sets the
// template paths before the first step.
struct Puzzles {
    Puzzles() {
        engine::RegisterRenderTypes();
        engine::RegisterAudioTypes();
        engine::assets::InstallSceneFiles();
        engine::ui::RegisterUITypes();
        Qor::Common::InitializeGame({});
        engine::assets::Resources::SetRoot(vor_bench::FindResources());
        auto* root = engine::GameObject::Create("Puzzle Root");
        root->AddComponent<engine::ui::UIRoot>()->setReferenceResolution({1280, 720});
        auto* go = engine::GameObject::Create("Puzzles", root->transform());
        controller = go->AddComponent<PuzzleViewController>();
        controller->PicturePuzzlePrefab.SetPath("Puzzles/PicturePuzzle");
        controller->RotatePuzzlePrefab.SetPath("Puzzles/RotatePuzzle");
        controller->PipePuzzlePrefab.SetPath("Puzzles/PipePuzzle");
        controller->TowerPuzzlePrefab.SetPath("Puzzles/TowerPuzzle");
        host.Step();
    }
    /// Closes the open view (as its slide-out does) and lets the host destroy it.
    void Close() {
        // With no view open, nothing is invoked and only the step below runs.
        if (PuzzleViewBase* view = controller->CurrentPuzzle()) view->PuzzleClosed.Invoke(false);
        host.Step();
    }
    // Members are constructed before the constructor body runs, so the host already exists when
    // the body creates game objects.
    engine::testing::HeadlessHost host;
    PuzzleViewController* controller = nullptr;
};

std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> Slide() {
    auto data = std::make_shared<PicturePuzzleManagerBase::PuzzleSlideData>();
    // Holds each number from 0 to 8 once, for nine positions in rows of three. It is fixed so that
    // runs are comparable, and each call returns new data, so one opening can't pass its moves to
    // the next.
    data->PuzzleLayout = {4, 0, 2, 1, 8, 5, 7, 3, 6};
    data->PuzzleImage.SetPath("Textures/Scenarios/Scenario_Greyhallow");
    return data;
}

// The callback returns whether the puzzle could be started. It also builds the puzzle data, so
// that work is part of the measured time.
void Opening(benchmark::State& state, const std::function<bool()>& open) {
    Puzzles p;
    open();  // the templates and textures load once, as on the game screen
    p.Close();
    for (auto _ : state) {
        if (!open()) state.SkipWithError("no host");
        p.host.Step();
        state.PauseTiming();
        // Each iteration has to begin with no open view, so the close and its extra step happen
        // here, outside the timing.
        p.Close();
        state.ResumeTiming();
    }
}

void BM_OpenSlidePuzzle(benchmark::State& state) {
    Opening(state, [] { return PuzzleViewController::StartPicturePuzzle(Slide(), [](bool) {}); });
}
BENCHMARK(BM_OpenSlidePuzzle)->Unit(benchmark::kMillisecond);

void BM_OpenRotatePuzzle(benchmark::State& state) {
    Opening(state, [] {
        auto data = std::make_shared<RotatePuzzleManagerBase::RotatePuzzleData>();
        data->NumberOfSymbols = 6;
        data->Difficulty = 6;
        // Comes after the symbol count and difficulty, because it receives the data with both
        // already set.
        RotatePuzzleManagerBase::CreatePuzzleSolution(*data);
        return PuzzleViewController::StartRotatePuzzle(data, [](bool) {});
    });
}
BENCHMARK(BM_OpenRotatePuzzle)->Unit(benchmark::kMillisecond);

void BM_OpenPipePuzzle(benchmark::State& state) {
    Opening(state, [] {
        auto data = std::make_shared<PipePuzzleManagerBase::PuzzlePipeData>();
        // Type and orientation both follow i % 4, so tile 5 has type 1 at 90 degrees and tile 6
        // has type 2 at 180. The product is (i % 4) * 90, which stays within 0 to 270.
        for (int i = 0; i < 9; ++i)
            data->PuzzleLayout.push_back(std::make_shared<PipePuzzleManagerBase::PipeTileData>(
                PipePuzzleManagerBase::PipeTileData{static_cast<PipeData::PipePuzzlePiece_Type>(i % 4),
                                                    static_cast<PipeData::PipeOrientation>(i % 4 * 90)}));
        return PuzzleViewController::StartPipePuzzle(data, [](bool) {});
    });
}
BENCHMARK(BM_OpenPipePuzzle)->Unit(benchmark::kMillisecond);

void BM_OpenTowerPuzzle(benchmark::State& state) {
    Opening(state, [] {
        auto data = std::make_shared<TowerPuzzleManagerBase::PuzzleTowerData>();
        data->PuzzleType = TowerPuzzleManagerBase::TowerPuzzleType::Height_6;
        // Six pieces, 0 to 5, each listed once across three stacks, to agree with Height_6.
        data->PuzzleLayout = {{0, 5}, {1, 2, 4}, {3}};
        return PuzzleViewController::StartTowerPuzzle(data, [](bool) {});
    });
}
BENCHMARK(BM_OpenTowerPuzzle)->Unit(benchmark::kMillisecond);

void BM_SlideTileDragFrame(benchmark::State& state) {
    Puzzles p;
    PuzzleViewController::StartPicturePuzzle(Slide(), [](bool) {});
    // Lets the opening play out first, since the drag's pixels are taken once from where the tiles
    // are then.
    p.host.headless().StepSeconds(1.0);
    // The cast gives null both for no view and for a view of another kind, so the single board
    // check below covers each case.
    auto* view = dynamic_cast<PicturePuzzleView*>(p.controller->CurrentPuzzle());
    PicturePuzzleManager* board = view ? view->Board() : nullptr;
    if (!board) {
        state.SkipWithError("no slide board");
        return;
    }
    // A finger across the middle row, from the tile of position 3 over 4 to 5, in 60 frames.
    const auto pixel = [](const engine::GameObject* go) {
        // The script's y runs the opposite way to WorldToScreen's, hence the subtraction: on a
        // screen 720 high, 500 becomes 220.
        const glm::vec2 s = engine::ui::UIRoot::WorldToScreen(go->transform()->position());
        return std::to_string(std::lround(s.x)) + " " +
               std::to_string(std::lround(engine::Screen::height() - s.y));
    };
    // The two points are fixed pixels, so later replays grab whichever tile then lies at the start
    // point.
    const std::string drag = "0 drag " + pixel(board->PieceAt(3)->gameObject()) + " " +
                             pixel(board->PieceAt(5)->gameObject()) + " 60f";
    int frame = 0;
    for (auto _ : state) {
        // Starts the drag at frames 0, 64, 128 and so on. A drag lasts 60 frames, which leaves
        // four for the release before the next begins.
        if (frame++ % 64 == 0) p.host.PlayScript(drag);
        p.host.Step();
    }
    // Shows whether the drags really moved tiles; a count of zero would mean the loop timed idle
    // frames.
    state.counters["moves"] = board->CurrentMoveCount();
}
BENCHMARK(BM_SlideTileDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
