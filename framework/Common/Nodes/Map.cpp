/*
 * Collects the tiles and nodes below the map object into two lists, and builds board sprites from
 * texture paths. The lists are a snapshot: an object added under the map later appears in them
 * only after Initialize runs again.
 */
#include "framework/Common/Nodes/Map.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "framework/Common/Nodes/Node.h"
#include "framework/Common/Tiles/MapTile.h"
#include "framework/Tools/DebugBehaviour.h"

namespace Qor::Common {

void Map::Initialize() {
    // Cleared first so that a second run replaces the lists instead of doubling their entries.
    _tiles.clear();
    _nodes.clear();
    for (MapTile* t : gameObject()->GetComponentsInChildren<MapTile>(true)) _tiles.emplace_back(t);
    for (Node* n : gameObject()->GetComponentsInChildren<Node>(true)) _nodes.emplace_back(n);
}

void Map::SetActive(bool active) { gameObject()->SetActive(active); }

engine::SpritePtr BoardSprite::LoadSprite() const {
    if (SpritePath.empty()) {
        DebugBehaviour::LogWarning("Null sprite path given");
        return nullptr;
    }
    auto texture = engine::assets::Resources::Load<engine::Texture>(SpritePath);
    if (!texture) {
        DebugBehaviour::LogWarningFormat("Unable to locate sprite {0}", SpritePath);
        return nullptr;
    }
    // Each call makes a new sprite; Width and Height play no part in it.
    return engine::Sprite::Create({.name = SpritePath, .texture = texture->shared_from_this()});
}

}  // namespace Qor::Common
