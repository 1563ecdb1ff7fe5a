/*
 * Carries out the script's work on tiles and on the map. Most actions here fill in only
 * PerformAction and leave lookup and finishing to their target base. MoveTile has its own entry,
 * because it must stay unfinished while the move runs.
 */
#include "play/GraphActions/Vor/TileActions.h"

#include "framework/Common/Camera/CameraController.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"

void RevealTile::PerformAction() {
    Vor_MapTile* tile = _tile.get();
    tile->Reveal(true, true);
    if (Get(FocusCamera)) Qor::Common::CameraController::MoveCameraTo(tile->TileBounds().center);
}

void HideTile::PerformAction() { _tile->Hide(true); }

void IsTileExplored::PerformAction() {
    // Both events are required: with either one missing, no test is made and nothing is sent.
    if (!TrueEvent || !FalseEvent) return;
    const Vor_MapTile* tile = _tile.get();
    const bool explored = Get(HasEver) ? Vor_MapTileManager::HasTileBeenRevealed(tile, false) : tile->IsVisible();
    SendEvent(explored ? TrueEvent : FalseEvent);
}

void MoveTile::OnEnter() { StartCoroutine(CoroutineMoveTile()); }

// A missing tile component or target skips the move, and the action still finishes.
engine::Routine MoveTile::CoroutineMoveTile() {
    engine::GameObject* tileObject = IsSet(Tile) ? Get(Tile).get() : nullptr;
    engine::GameObject* target = IsSet(Transform) ? Get(Transform).get() : nullptr;
    engine::Ref<Qor::Common::MapTile> tile(tileObject ? tileObject->GetComponent<Qor::Common::MapTile>() : nullptr);
    if (tile && target) {
        // Run on the tile, so that its own end (or its destruction) ends the move.
        const engine::RoutineHandle move = tile->StartCoroutine(
            tile->CoroutineMove(target->transform()->position(), target->transform()->rotation(), true));
        // Polls the handle, held by value, and not the tile, which may be destroyed during the
        // wait.
        co_await engine::WaitWhile{[move] { return move.IsRunning(); }};
    }
    Finish();
}

void HideMap::PerformAction() { _map->Hide(true); }

void RevealMap::PerformAction() { _map->Reveal(true); }
