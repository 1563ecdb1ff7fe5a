#pragma once
// MapTile: one sprite of the board's map. Starts hidden; revealed and hidden with a 0.5 s alpha
// fade. The base Hide fades the tile out but leaves its renderer on (the game's tile turns it off
// when the fade ends).

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Tweens.h"

namespace Qor::Common {

class MapTile : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.5f;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_name", &MapTile::_name);
    }

    const std::string& Name() const { return _name; }
    /// Active in the hierarchy, with an enabled renderer.
    bool IsVisible() const;
    /// The renderer's world bounds; an all-zero box without a renderer.
    engine::Bounds TileBounds() const;

    virtual void Reveal(bool notify, bool tween);
    virtual void Hide(bool tween);
    virtual void OnReveal() {}
    virtual void Initialize();
    void InitializeTween();
    /// Moves and turns the tile, faded out and in with `tween`.
    engine::Routine CoroutineMove(glm::vec3 worldPosition, glm::quat worldRotation, bool tween);

    engine::ui::TweenAlpha* tweenAlpha() const { return _tweenAlpha.get(); }

protected:
    void Awake() override { Initialize(); }

    std::string _name;
    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
};

}  // namespace Qor::Common
