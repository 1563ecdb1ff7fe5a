/*
 * Gives the four bases their common entry: check the variable, find the component, run the derived
 * PerformAction, finish. PerformAction is reached from here only with a held target, so overrides
 * can use it without a null test. An object lacking the component is passed over without a
 * warning.
 */
#include "play/GraphActions/Vor/TargetActionBases.h"

#include "framework/Common/Camera/CameraController.h"
#include "framework/Tools/DebugBehaviour.h"

using TargetActions::HoldsObject;
using TargetActions::HeldTarget;

void NodeActionBase::OnEnter() {
    if (!HoldsObject(*this, Node)) DebugBehaviour::LogWarning("Node is null");
    else if (HeldTarget(*this, Node, _node)) PerformAction();
    Finish();
}

void TileActionBase::OnEnter() {
    if (!HoldsObject(*this, Tile)) DebugBehaviour::LogWarning("Node is null!");
    else if (HeldTarget(*this, Tile, _tile)) PerformAction();
    Finish();
}

void MapActionBase::OnEnter() {
    if (HoldsObject(*this, MapGameObject)) {
        if (Vor_Map* map = HeldTarget(*this, MapGameObject, _map)) {
            // Comes before PerformAction, so the camera request is made before the map is changed.
            if (Get(FocusCamera)) Qor::Common::CameraController::MoveCameraTo(map->transform()->position());
            PerformAction();
        }
    }
    Finish();
}

void ItemActionBase::OnEnter() {
    if (HoldsObject(*this, Item) && HeldTarget(*this, Item, _item)) PerformAction();
    Finish();
}
