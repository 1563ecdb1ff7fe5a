/*
 * Shapes a pooled sprite into a border behind a node and returns it to a neutral state afterwards.
 * Awake records the renderer's own sorting placement, InitializeHighlight and SetSortingLayer then
 * change it for one node, and Reset runs a coroutine that fades out, restores what Awake recorded
 * and reports back.
 */
#include "framework/Common/Nodes/GameViewHighlight.h"

#include "engine/core/GameObject.h"

namespace Qor::Common {

void GameViewHighlight::Awake() {
    if (!HighlightRenderer) HighlightRenderer = GetComponent<engine::SpriteRenderer>();
    if (!_tweenAlpha) _tweenAlpha = GetComponent<engine::ui::TweenAlpha>();
    // Saved before SetSortingLayer can overwrite it; the reset puts these two values back.
    if (HighlightRenderer) {
        _originalSortingLayerID = HighlightRenderer->sortingLayerID();
        _originalSortingOrder = HighlightRenderer->sortingOrder();
    }
}

void GameViewHighlight::InitializeHighlight(const engine::SpritePtr& spriteShape, const engine::Color& highlightColor) {
    if (HighlightRenderer) {
        HighlightRenderer->setSprite(spriteShape);
        HighlightRenderer->setColor(highlightColor);
    }
    // The border is the total added per axis, not per side: a 100 x 50 sprite with a border of 5
    // scales to 1.05 x 1.1. A null or zero-sized sprite keeps scale 1, which avoids a division by
    // zero.
    glm::vec3 scale(1.0f);
    if (spriteShape && spriteShape->rect().width > 0.0f && spriteShape->rect().height > 0.0f) {
        const float w = spriteShape->rect().width, h = spriteShape->rect().height;
        scale = {(w + static_cast<float>(BorderSizePixels)) / w, (h + static_cast<float>(BorderSizePixels)) / h, 1.0f};
    }
    transform()->setLocalScale(scale);
    if (_tweenAlpha) {
        _tweenAlpha->ResetToStart();
        _tweenAlpha->PlayForward();
    }
}

void GameViewHighlight::SetSortingLayer(const std::string& layerName, int sortingOrder) {
    if (layerName.empty() || !HighlightRenderer) return;
    HighlightRenderer->setSortingLayerName(layerName);
    HighlightRenderer->setSortingOrder(sortingOrder);
}

void GameViewHighlight::Reset(bool tweenOut, ResetFinishedDelegate resetCallBack) {
    StartCoroutine(CoroutineResetHighlight(tweenOut, std::move(resetCallBack)));
}

// Both parameters are taken by value, since the coroutine outlives the call that started it.
engine::Routine GameViewHighlight::CoroutineResetHighlight(bool tweenOut, ResetFinishedDelegate resetCallBack) {
    if (tweenOut && _tweenAlpha) {
        engine::Ref<engine::ui::TweenAlpha> tween = _tweenAlpha;
        // Starts from full alpha even when the fade-in was cut short.
        tween->setValue(1.0f);
        tween->PlayReverse();
        co_await engine::WaitWhile([tween] { return tween && tween->enabled(); });
    }
    if (HighlightRenderer) {
        HighlightRenderer->setSprite(nullptr);
        HighlightRenderer->setColor(engine::Color(0, 0, 0, 1));
        HighlightRenderer->setSortingLayerID(_originalSortingLayerID);
        HighlightRenderer->setSortingOrder(_originalSortingOrder);
    }
    transform()->setLocalScale(glm::vec3(1.0f));
    // Last, because HighlightPool marks the highlight free in this callback and the next node may
    // then take it.
    if (resetCallBack) resetCallBack();
}

}  // namespace Qor::Common
