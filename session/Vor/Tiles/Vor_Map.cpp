/*
 * Shows or hides the whole board by walking the tiles and nodes that the base class gathered. Hide
 * goes by what is visible now, while Reveal goes by what the tile registry and the nodes remember
 * as revealed. Both give up with a logged error when either list is empty.
 */
#include "session/Vor/Tiles/Vor_Map.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Tweens.h"
#include "framework/Tools/QorDebug.h"
#include "session/Vor/Nodes/Vor_NodeBase.h"
#include "session/Vor/Tiles/Vor_MapTile.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"

void Vor_Map::Initialize() {
    Map::Initialize();
    // Added switched off, so the new tween does not run until something enables it.
    if (!GetComponent<engine::ui::TweenAlpha>()) gameObject()->AddComponent<engine::ui::TweenAlpha>()->setEnabled(false);
    _initialized = true;
}

bool Vor_Map::HasTilesAndNodes() const {
    if (_tiles.empty()) {
        QorDebug::LogError("No tiles found for map");
        return false;
    }
    if (_nodes.empty()) {
        QorDebug::LogError("No nodes found for map");
        return false;
    }
    return true;
}

void Vor_Map::Reveal(bool /*tween*/) {
    // The lists are filled by Initialize, so a reveal that comes first must run it or the check
    // below would find no tiles.
    if (!_initialized) Initialize();
    if (!HasTilesAndNodes()) return;
    for (const auto& ref : _tiles) {
        auto* tile = dynamic_cast<Vor_MapTile*>(ref.get());
        // The first false asks about the whole game instead of this round; the other two mean no
        // notice and no fade.
        if (tile && Vor_MapTileManager::HasTileBeenRevealed(tile, false)) tile->Reveal(false, false);
    }
    for (const auto& ref : _nodes) {
        auto* node = dynamic_cast<Vor_NodeBase*>(ref.get());
        if (node && node->HasBeenRevealed()) node->Reveal(false);
    }
}

void Vor_Map::Hide(bool /*tween*/) {
    if (!HasTilesAndNodes()) return;
    for (const auto& ref : _tiles) {
        auto* tile = dynamic_cast<Vor_MapTile*>(ref.get());
        if (tile && tile->IsVisible()) tile->Hide(true);
    }
    for (const auto& ref : _nodes) {
        auto* node = dynamic_cast<Vor_NodeBase*>(ref.get());
        if (node && node->IsVisible()) node->Hide();
    }
}
