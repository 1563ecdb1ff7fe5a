#pragma once
// PuzzleViewController: the puzzle host of the game screen. It makes the view of the requested
// kind from its template, hides the HUD while the puzzle is up, and tells the caller the outcome
// exactly once. The board, the HUD and the camera refuse input while IsVisible.

#include <functional>
#include <memory>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "framework/Tools/SingletonBehaviour.h"
#include "puzzles/CodePuzzle/CodePuzzleData.h"
#include "puzzles/Host/PuzzleViewBase.h"
#include "puzzles/LockPuzzle/LockPuzzleData.h"
#include "puzzles/PicturePuzzle/PicturePuzzleData.h"
#include "puzzles/PipePuzzle/PipePuzzleData.h"
#include "puzzles/RotatePuzzle/RotatePuzzleData.h"
#include "puzzles/TowerPuzzle/TowerPuzzleData.h"

namespace Qor::Vor {

class PuzzleViewController : public SingletonBehaviour<PuzzleViewController> {
public:
    using PuzzleClosedDelegate = std::function<void(bool completed)>;
    using Prefab = engine::assets::ResourceRef<engine::assets::Template>;

    static void Describe(engine::assets::TypeBuilder<PuzzleViewController>& t) {
        t.Field("PicturePuzzlePrefab", &PuzzleViewController::PicturePuzzlePrefab)
            .Field("CodePuzzlePrefab", &PuzzleViewController::CodePuzzlePrefab)
            .Field("LockPuzzlePrefab", &PuzzleViewController::LockPuzzlePrefab)
            .Field("TowerPuzzlePrefab", &PuzzleViewController::TowerPuzzlePrefab)
            .Field("PipePuzzlePrefab", &PuzzleViewController::PipePuzzlePrefab)
            .Field("RotatePuzzlePrefab", &PuzzleViewController::RotatePuzzlePrefab);
    }

    Prefab PicturePuzzlePrefab, CodePuzzlePrefab, LockPuzzlePrefab, TowerPuzzlePrefab, PipePuzzlePrefab,
        RotatePuzzlePrefab;

    /// A puzzle is on screen (the host exists and has a current view).
    static bool IsVisible();

    // Open a puzzle on the record; the callback gets the outcome once the view has closed. False
    // (and nothing happens) without a host. A template without its view logs an error and calls
    // back unsolved at once.
    static bool StartPicturePuzzle(std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> data, PuzzleClosedDelegate callback);
    static bool StartLockPuzzle(std::shared_ptr<LockPuzzleManagerBase::LockPuzzleData> data, PuzzleClosedDelegate callback);
    static bool StartCodePuzzle(std::shared_ptr<CodePuzzleManagerBase::CodePuzzleData> data, PuzzleClosedDelegate callback);
    static bool StartTowerPuzzle(std::shared_ptr<TowerPuzzleManagerBase::PuzzleTowerData> data, PuzzleClosedDelegate callback);
    static bool StartPipePuzzle(std::shared_ptr<PipePuzzleManagerBase::PuzzlePipeData> data, PuzzleClosedDelegate callback);
    static bool StartRotatePuzzle(std::shared_ptr<RotatePuzzleManagerBase::RotatePuzzleData> data, PuzzleClosedDelegate callback);

    /// The current view's PuzzleClosed: the first closes the puzzle, later ones are ignored.
    void OnPuzzleClosed(bool completed);

    static PuzzleViewController* Instance() { return InstanceExists() ? s_instance.get() : nullptr; }
    PuzzleViewBase* CurrentPuzzle() const { return _currentPuzzle.get(); }

protected:
    void Initialize() override {}
    void Shutdown() override;

private:
    static bool Open(Prefab PuzzleViewController::*prefab, std::shared_ptr<PuzzleDataBase> data,
                     PuzzleClosedDelegate callback, bool onPuzzleLayer);

    engine::Ref<PuzzleViewBase> _currentPuzzle;
    bool puzzleClosed = false;
    PuzzleClosedDelegate _callback;
};

}  // namespace Qor::Vor
