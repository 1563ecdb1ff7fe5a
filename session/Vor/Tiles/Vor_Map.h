#pragma once
// Vor_Map: the game's board root. Hides the whole board with its fades, or shows again what the
// game had revealed (the revealed marks of tiles and nodes are kept across a hide).

#include "framework/Common/Nodes/Map.h"

class Vor_Map : public Qor::Common::Map {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_Map>&) {}

    /// Gathers the tiles and nodes, then gives the map's object an alpha tween unless it has one.
    void Initialize() override;
    /// Shows at once every tile revealed during the game and fades in every node revealed before,
    /// without their reveal notices. `tween` changes nothing.
    void Reveal(bool tween);
    /// Fades out every visible game tile and node. `tween` changes nothing.
    void Hide(bool tween);

private:
    /// Logs what the map lacks; false when it has no tiles or no nodes.
    bool HasTilesAndNodes() const;

    bool _initialized = false;
};
