#pragma once
// Map: the root of a scenario's board. On its first frame it gathers every tile and node under
// it, inactive ones included.

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Qor::Common {

class MapTile;
class Node;

class Map : public engine::Behaviour {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>&) {}

    virtual void Initialize();
    void SetActive(bool active);
    const std::vector<engine::Ref<MapTile>>& Tiles() const { return _tiles; }
    const std::vector<engine::Ref<Node>>& Nodes() const { return _nodes; }

    void Start() override { Initialize(); }

protected:
    std::vector<engine::Ref<MapTile>> _tiles;
    std::vector<engine::Ref<Node>> _nodes;
};

/// A sprite by built-in resource path with its board size.
struct BoardSprite {
    BoardSprite() = default;
    BoardSprite(float width, float height, std::string spritePath)
        : Width(width), Height(height), SpritePath(std::move(spritePath)) {}

    template <class B>
    static void Describe(B& t) {
        t.Field("Width", &BoardSprite::Width).Field("Height", &BoardSprite::Height).Field("SpritePath", &BoardSprite::SpritePath);
    }

    float Width = 0.0f;
    float Height = 0.0f;
    std::string SpritePath;

    /// The whole texture at SpritePath as a sprite; null, with a warning, when there is none.
    engine::SpritePtr LoadSprite() const;
};

}  // namespace Qor::Common
