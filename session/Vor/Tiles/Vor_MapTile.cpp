/*
 * Adds to the base tile the upkeep of the map bounds and a delayed end of hiding. A fading Hide
 * leaves a handler on the alpha tween, and TweenHideFinished then switches the renderer off; a
 * Reveal in between withdraws that handler. OnReveal enters the tile in the registry's lists.
 */
#include "session/Vor/Tiles/Vor_MapTile.h"

#include "engine/core/GameObject.h"
#include "session/Vor/Serialization/Vor_TileSerializer.h"
#include "session/Vor/Tiles/Vor_MapTileManager.h"

void Vor_MapTile::Initialize() {
    MapTile::Initialize();
    if (!GetComponent<Vor_TileSerializer>()) gameObject()->AddComponent<Vor_TileSerializer>();
}

void Vor_MapTile::Reveal(bool notify, bool tween) {
    // A fade-out still running is overtaken: its end must not switch the revealed tile off.
    if (_tweenHideFinished != 0) {
        if (_tweenAlpha) _tweenAlpha->onFinished.Remove(_tweenHideFinished);
        _tweenHideFinished = 0;
    }
    MapTile::Reveal(notify, tween);
    // Comes after the base's reveal, so that the bounds take in this tile.
    Vor_MapTileManager::UpdateTileBounds();
}

void Vor_MapTile::Hide(bool tween) {
    MapTile::Hide(tween);
    // With no fade to wait for, the hide is completed at once.
    if (!_tweenAlpha || !tween) {
        TweenHideFinished();
        return;
    }
    _tweenHideFinished = _tweenAlpha->onFinished.Set([self = engine::Ref<Vor_MapTile>(this)] {
        if (self) self->TweenHideFinished();
    });
}

void Vor_MapTile::OnReveal() { Vor_MapTileManager::AddTile(this, true); }

void Vor_MapTile::TweenHideFinished() {
    // Must precede the bounds update below, since the tile counts as visible until its renderer is
    // off.
    if (_renderer) _renderer->setEnabled(false);
    if (_tweenAlpha && _tweenHideFinished != 0) _tweenAlpha->onFinished.Remove(_tweenHideFinished);
    _tweenHideFinished = 0;
    Vor_MapTileManager::UpdateTileBounds();
}
