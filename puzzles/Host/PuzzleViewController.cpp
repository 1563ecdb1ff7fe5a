/*
 * Opens one puzzle at a time over the game view and reports its result to the script that asked.
 * The Start methods differ in template, record type and layer and share Open, which hides the game
 * view, builds the puzzle view and listens for its close. OnPuzzleClosed undoes this: it shows the
 * game view, calls the script back and destroys the puzzle. `puzzleClosed` and `_currentPuzzle`
 * together tell whether a puzzle is running, and they differ while the callback runs.
 */
#include "puzzles/Host/PuzzleViewController.h"

#include "engine/core/Log.h"
#include "engine/render/Layers.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"

namespace Qor::Vor {

bool PuzzleViewController::IsVisible() { return InstanceExists() && s_instance->_currentPuzzle.get() != nullptr; }

// `prefab` is a pointer to member, so the caller can name a template before the instance is known.
// False means there is no controller, and the callback is then not called; true means the request
// was taken, even if the puzzle closed unsolved at once.
bool PuzzleViewController::Open(Prefab PuzzleViewController::*prefab, std::shared_ptr<PuzzleDataBase> data,
                                PuzzleClosedDelegate callback, bool onPuzzleLayer) {
    PuzzleViewController* self = Instance();
    if (!self) return false;
    // Both conditions matter: during the closing callback the old view is still current but
    // already marked closed, and a script may open its next puzzle then.
    if (self->_currentPuzzle && !self->puzzleClosed) {
        // One puzzle at a time: the one showing keeps its script's callback, this one fails at once.
        engine::Log::Error("A puzzle is already open; the puzzle of \"" + (self->*prefab).path() + "\" closes unsolved");
        if (callback) callback(false);
        return true;
    }
    // The path below that finds no view has to show the game view again, or the player would be
    // left without it.
    Vor_GameViewManager::Hide(true);
    self->_callback = std::move(callback);
    self->puzzleClosed = false;

    const engine::assets::Template* file = (self->*prefab).Get();
    engine::GameObject* go = file ? engine::Instantiate(*file, self->transform()) : nullptr;
    PuzzleViewBase* view = go ? go->GetComponent<PuzzleViewBase>() : nullptr;
    if (!view) {
        // Without a view the script would wait for ever: close as unsolved at once.
        engine::Log::Error("The puzzle template \"" + (self->*prefab).path() + "\" has no puzzle view; the puzzle closes unsolved");
        if (go) engine::Destroy(go);
        Vor_GameViewManager::Show(true);
        // Marked closed before the callback runs, so the callback may open another puzzle.
        self->puzzleClosed = true;
        // The exchange empties the member before the call. Clearing it afterwards would wipe the
        // callback of a puzzle opened from inside this one.
        if (auto done = std::exchange(self->_callback, nullptr)) done(false);
        return true;
    }
    if (onPuzzleLayer)
        if (const int layer = PuzzleLayer(); layer >= 0) go->setLayer(layer);
    if (!view->Create(data)) engine::Log::Error("The puzzle view of \"" + (self->*prefab).path() + "\" takes another kind of puzzle");
    view->Show();
    self->_currentPuzzle = view;
    view->PuzzleClosed.Remove(self, &PuzzleViewController::OnPuzzleClosed);
    view->PuzzleClosed.Add(self, &PuzzleViewController::OnPuzzleClosed);
    return true;
}

void PuzzleViewController::OnPuzzleClosed(bool completed) {
    // A repeated close is ignored, so the script is called back once per puzzle.
    if (puzzleClosed) return;
    // Remembered now because the callback may put another view into `_currentPuzzle`; the cleanup
    // below must destroy this one.
    PuzzleViewBase* closing = _currentPuzzle.get();
    puzzleClosed = true;
    // Has to come before the callback: a puzzle opened in there hides the game view, and showing
    // it later would undo that.
    Vor_GameViewManager::Show(true);
    // Called before the view goes, so the board still refuses input while the script reacts. The
    // script may open its next puzzle from inside the callback: that one stays.
    if (auto done = std::exchange(_callback, nullptr)) done(completed);
    if (closing) {
        closing->PuzzleClosed.Remove(this, &PuzzleViewController::OnPuzzleClosed);
        engine::Destroy(closing->gameObject());
    }
    // Cleared only if it still names the closed view; a puzzle opened by the callback stays
    // current.
    if (_currentPuzzle.get() == closing) _currentPuzzle = nullptr;
}

void PuzzleViewController::Shutdown() {
    // The view may outlive this shutdown, so its event must not keep a handler on the controller.
    if (PuzzleViewBase* view = _currentPuzzle.get()) view->PuzzleClosed.Remove(this, &PuzzleViewController::OnPuzzleClosed);
    for (Prefab* p : {&PicturePuzzlePrefab, &CodePuzzlePrefab, &LockPuzzlePrefab, &TowerPuzzlePrefab, &PipePuzzlePrefab,
                      &RotatePuzzlePrefab})
        *p = Prefab();
    SingletonBehaviour::Shutdown();
}

bool PuzzleViewController::StartPicturePuzzle(std::shared_ptr<PicturePuzzleManagerBase::PuzzleSlideData> data,
                                              PuzzleClosedDelegate callback) {
    return Open(&PuzzleViewController::PicturePuzzlePrefab, std::move(data), std::move(callback), false);
}
bool PuzzleViewController::StartLockPuzzle(std::shared_ptr<LockPuzzleManagerBase::LockPuzzleData> data,
                                           PuzzleClosedDelegate callback) {
    return Open(&PuzzleViewController::LockPuzzlePrefab, std::move(data), std::move(callback), false);
}
bool PuzzleViewController::StartCodePuzzle(std::shared_ptr<CodePuzzleManagerBase::CodePuzzleData> data,
                                           PuzzleClosedDelegate callback) {
    // The code puzzle is the one kind that asks for the puzzle layer; the others keep their
    // template's layer.
    return Open(&PuzzleViewController::CodePuzzlePrefab, std::move(data), std::move(callback), true);
}
bool PuzzleViewController::StartTowerPuzzle(std::shared_ptr<TowerPuzzleManagerBase::PuzzleTowerData> data,
                                            PuzzleClosedDelegate callback) {
    return Open(&PuzzleViewController::TowerPuzzlePrefab, std::move(data), std::move(callback), false);
}
bool PuzzleViewController::StartPipePuzzle(std::shared_ptr<PipePuzzleManagerBase::PuzzlePipeData> data,
                                           PuzzleClosedDelegate callback) {
    return Open(&PuzzleViewController::PipePuzzlePrefab, std::move(data), std::move(callback), false);
}
bool PuzzleViewController::StartRotatePuzzle(std::shared_ptr<RotatePuzzleManagerBase::RotatePuzzleData> data,
                                             PuzzleClosedDelegate callback) {
    return Open(&PuzzleViewController::RotatePuzzlePrefab, std::move(data), std::move(callback), false);
}

}  // namespace Qor::Vor
