/*
 * Shows, hides and moves a tile through two components: the renderer decides whether it is drawn,
 * and an alpha tween from 0 to 1 does the fading. The tween is fetched or added on first use, and
 * playing it backward gives the fade-out. Without a renderer, Reveal and Hide do nothing, and
 * OnReveal is not called.
 */
#include "framework/Common/Tiles/MapTile.h"

#include "engine/core/GameObject.h"

namespace Qor::Common {

namespace {
engine::Routine WaitForTween(engine::Ref<engine::ui::TweenAlpha> tween) {
    // The captured handle reads as null once the tween is destroyed, which ends the wait as well.
    co_await engine::WaitWhile([tween] { return tween && tween->enabled(); });
}
}  // namespace

void MapTile::Initialize() {
    _renderer = GetComponent<engine::Renderer>();
    if (_renderer) _renderer->setEnabled(false);
}

bool MapTile::IsVisible() const {
    return gameObject()->activeInHierarchy() && _renderer && _renderer->enabled();
}

engine::Bounds MapTile::TileBounds() const { return _renderer ? _renderer->bounds() : engine::Bounds{}; }

void MapTile::InitializeTween() {
    if (_tweenAlpha) return;
    _tweenAlpha = GetComponent<engine::ui::TweenAlpha>();
    if (!_tweenAlpha) {
        _tweenAlpha = gameObject()->AddComponent<engine::ui::TweenAlpha>();
        // A newly added tween is kept off until Reveal, Hide or a move plays it.
        _tweenAlpha->setEnabled(false);
    }
    _tweenAlpha->from = 0.0f;
    _tweenAlpha->to = 1.0f;
    _tweenAlpha->setDuration(kFadeSeconds);
}

void MapTile::Reveal(bool notify, bool tween) {
    if (!_renderer) return;
    InitializeTween();
    if (tween) {
        _tweenAlpha->setTweenFactor(0.0f);
        _tweenAlpha->PlayForward();
    } else {
        _tweenAlpha->setValue(_tweenAlpha->to);
    }
    // Enabled only after the alpha is set, so the tile does not appear at its earlier alpha first.
    _renderer->setEnabled(true);
    if (notify) OnReveal();
}

void MapTile::Hide(bool tween) {
    if (!_renderer) return;
    InitializeTween();
    if (tween) {
        _tweenAlpha->setTweenFactor(1.0f);
        _tweenAlpha->PlayReverse();
    } else {
        _tweenAlpha->setValue(_tweenAlpha->from);
    }
}

engine::Routine MapTile::CoroutineMove(glm::vec3 worldPosition, glm::quat worldRotation, bool tween) {
    if (tween) InitializeTween();
    const bool fade = tween && _tweenAlpha;
    if (fade) {
        _tweenAlpha->setTweenFactor(1.0f);
        _tweenAlpha->PlayReverse();
        co_await WaitForTween(_tweenAlpha);
    }
    // The jump happens between the two fades, after 0.5 s of fading out; without a fade it is
    // immediate.
    transform()->SetPositionAndRotation(worldPosition, worldRotation);
    if (fade && _tweenAlpha) {
        _tweenAlpha->setTweenFactor(0.0f);
        _tweenAlpha->PlayForward();
        co_await WaitForTween(_tweenAlpha);
    }
}

}  // namespace Qor::Common
