#pragma once
// Vor_SpawnPoint: a place on a map tile where a monster or item can be put, with an optional
// point to try instead when this one cannot be used. On its first frame it joins the spawn-point
// registry and takes its parent's tile as its host.

#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Vor_MapTile;

class Vor_SpawnPoint : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_SpawnPoint>& t) {
        t.Field("FallbackPoint", &Vor_SpawnPoint::FallbackPoint);
    }

    /// Set in the scene; may be null.
    engine::Ref<Vor_SpawnPoint> FallbackPoint;

    /// The Vor_MapTile of the parent object, from the first frame on; null when it has none.
    Vor_MapTile* HostTile() const { return _hostTile.get(); }
    /// "<object name> (Vor_SpawnPoint)".
    std::string ToString() const;

    void Start() override;

private:
    engine::Ref<Vor_MapTile> _hostTile;
};
