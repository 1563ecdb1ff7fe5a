#pragma once
// GameViewHighlight: a board highlight, a sprite drawn behind a node a few pixels larger than the
// node's sprite, faded in and out with an alpha tween. Instances come from the HighlightPool.

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Tweens.h"

namespace Qor::Common {

class GameViewHighlight : public engine::Behaviour {
public:
    using ResetFinishedDelegate = std::function<void()>;

    static void Describe(engine::assets::TypeBuilder<GameViewHighlight>& t) {
        t.Field("HighlightRenderer", &GameViewHighlight::HighlightRenderer)
            .Field("BorderSizePixels", &GameViewHighlight::BorderSizePixels)
            .Field("_tweenAlpha", &GameViewHighlight::_tweenAlpha);
    }

    /// The renderer that draws the highlight; the object's sprite renderer when not set.
    engine::Ref<engine::SpriteRenderer> HighlightRenderer;
    /// Sprite pixels added to the node sprite's width and height.
    int BorderSizePixels = 5;

    /// Takes the node's sprite and the colour, scales to the sprite plus the border, fades in.
    void InitializeHighlight(const engine::SpritePtr& spriteShape, const engine::Color& highlightColor);
    /// Puts the renderer on a sorting layer; an empty name changes nothing.
    void SetSortingLayer(const std::string& layerName, int sortingOrder);
    /// Fades out (with `tweenOut` and a tween), clears the sprite and the placement, then calls back.
    void Reset(bool tweenOut, ResetFinishedDelegate resetCallBack);
    engine::Routine CoroutineResetHighlight(bool tweenOut, ResetFinishedDelegate resetCallBack);

    engine::ui::TweenAlpha* tweenAlpha() const { return _tweenAlpha.get(); }
    /// Handed out by the pool and not yet given back.
    bool InUse() const { return _inUse; }
    void SetInUse(bool inUse) { _inUse = inUse; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::TweenAlpha> _tweenAlpha;
    int _originalSortingLayerID = 0;
    int _originalSortingOrder = 0;
    bool _inUse = false;
};

}  // namespace Qor::Common
