#pragma once
// Script actions on map tiles and the whole map: reveal, hide, move and test tiles; hide or
// show again the map.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Routine.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/Authoring.h"
#include "play/GraphActions/Vor/TargetActionBases.h"

class RevealTile : public TileActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<RevealTile>& t) {
        TileActionBase::Describe(t);
        t.Field("FocusCamera", &RevealTile::FocusCamera);
    }
    engine::fsm::BoolParam FocusCamera = true;

    void Reset() override { FocusCamera = true; }
    void PerformAction() override;
};

class HideTile : public TileActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<HideTile>& t) { TileActionBase::Describe(t); }
    void PerformAction() override;
};

class IsTileExplored : public TileActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<IsTileExplored>& t) {
        TileActionBase::Describe(t);
        t.Field("HasEver", &IsTileExplored::HasEver)
            .Field("TrueEvent", &IsTileExplored::TrueEvent)
            .Field("FalseEvent", &IsTileExplored::FalseEvent);
    }
    /// Revealed at any time of the game, rather than visible now.
    engine::fsm::BoolParam HasEver;
    engine::fsm::EventId TrueEvent;
    engine::fsm::EventId FalseEvent;

    void PerformAction() override;
};

/// Moves and turns a tile onto a transform with the tile's faded move; finishes when it ends.
class MoveTile : public engine::fsm::Action {
public:
    static void Describe(engine::assets::TypeBuilder<MoveTile>& t) {
        t.Field("Tile", &MoveTile::Tile).Field("Transform", &MoveTile::Transform);
    }
    engine::fsm::GameObjectParam Tile;
    engine::fsm::GameObjectParam Transform;

    void OnEnter() override;

private:
    engine::Routine CoroutineMoveTile();
};

class HideMap : public MapActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<HideMap>& t) { MapActionBase::Describe(t); }
    void PerformAction() override;
};

/// The twin of HideMap: shows again what the game had revealed.
class RevealMap : public MapActionBase {
public:
    static void Describe(engine::assets::TypeBuilder<RevealMap>& t) { MapActionBase::Describe(t); }
    void PerformAction() override;
};
