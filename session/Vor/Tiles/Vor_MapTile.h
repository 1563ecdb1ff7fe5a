#pragma once
// Vor_MapTile: a map tile of the game. Every reveal keeps the camera's map bounds on the visible
// tiles; a notified reveal marks the tile revealed this round and in the game. A hide switches
// the renderer off when its fade ends, so the tile no longer counts as visible.

#include "engine/ui/Callbacks.h"
#include "framework/Common/Tiles/MapTile.h"
#include "session/Models/ContentRef.h"
#include "session/Models/RoomModel.h"

class Vor_MapTile : public Qor::Common::MapTile {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_MapTile>& t) {
        Qor::Common::MapTile::Describe(t);
        t.Field("Model", &Vor_MapTile::Model);
    }

    /// The tile's kind, set in the scene; may be null.
    ContentRef<TileModel> Model;

    void Reveal(bool notify, bool tween) override;
    void Hide(bool tween) override;
    void OnReveal() override;
    /// The base's, then a Vor_TileSerializer unless the object has one.
    void Initialize() override;

private:
    void TweenHideFinished();

    /// The fading hide's handler on the tile's alpha tween; 0 while no hide is waiting.
    engine::ui::CallbackList<>::Token _tweenHideFinished = 0;
};
