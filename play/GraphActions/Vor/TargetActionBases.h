#pragma once
// The bases of the actions that work on one board object named by a game-object variable: a node,
// a tile, the map or an item. The target is looked up at each entry until the variable's object
// carries the component, then held for the life of the action (a later change of the variable is
// not seen; a destroyed target is looked up again). Each base finishes in every case.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/Vor/Items/Vor_NodeItem.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Tiles/Vor_Map.h"
#include "session/Vor/Tiles/Vor_MapTile.h"

namespace TargetActions {

/// The held target, or the component of the variable's object when none is held yet.
template <class T>
T* HeldTarget(const engine::fsm::Action& action, const engine::fsm::GameObjectParam& variable, engine::Ref<T>& held) {
    if (!held) {
        engine::GameObject* object = action.Get(variable).get();
        held = object ? object->GetComponent<T>() : nullptr;
    }
    return held.get();
}

/// The variable exists and holds an object.
inline bool HoldsObject(const engine::fsm::Action& action, const engine::fsm::GameObjectParam& variable) {
    return action.IsSet(variable) && action.Get(variable);
}

}  // namespace TargetActions

class NodeActionBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Node", &NodeActionBase::Node);
    }
    engine::fsm::GameObjectParam Node;

    void OnEnter() override;
    virtual void PerformAction() = 0;

protected:
    engine::Ref<Vor_NodeBase> _node;
};

class TileActionBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Tile", &TileActionBase::Tile);
    }
    engine::fsm::GameObjectParam Tile;

    void OnEnter() override;
    virtual void PerformAction() = 0;

protected:
    engine::Ref<Vor_MapTile> _tile;
};

class MapActionBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("MapGameObject", &MapActionBase::MapGameObject).Field("FocusCamera", &MapActionBase::FocusCamera);
    }
    engine::fsm::GameObjectParam MapGameObject;
    engine::fsm::BoolParam FocusCamera = true;

    void Reset() override { FocusCamera = true; }
    void OnEnter() override;
    virtual void PerformAction() = 0;

protected:
    engine::Ref<Vor_Map> _map;
};

class ItemActionBase : public engine::fsm::Action {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("Item", &ItemActionBase::Item);
    }
    engine::fsm::GameObjectParam Item;

    void OnEnter() override;
    virtual void PerformAction() = 0;

protected:
    engine::Ref<Vor_NodeItem> _item;
};
