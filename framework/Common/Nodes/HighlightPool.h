#pragma once
// HighlightPool: the pool of board highlights behind nodes. Static operations act on the
// published pool and do nothing without one. A highlight handed out stays in use until it is
// cleared: spawns pass over highlights in use, so two nodes never share one.

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Common/Nodes/GameViewHighlight.h"
#include "framework/Tools/Pool.h"

namespace Qor::Common {

class Node;

class HighlightPool : public Pool<GameViewHighlight> {
public:
    using HighlightCallback = std::function<void(GameViewHighlight*)>;

    static void Describe(engine::assets::TypeBuilder<HighlightPool>& t) {
        Pool<GameViewHighlight>::Describe(t);
        t.Field("_globalDarkeningRenderer", &HighlightPool::_globalDarkeningRenderer);
    }

    /// After `delay`, a highlight at the node's world position and rotation; `callback` sets it up
    /// (InitializeHighlight, SetSortingLayer) and stores it in the node. `addDarkening` is not used.
    static void HighlightNode(Node* node, float delay, bool addDarkening, HighlightCallback callback);
    /// Back under the pool parent, faded out and reset; `clearCallBack` runs when the reset ends.
    static void ClearHighlight(GameViewHighlight* highlight, GameViewHighlight::ResetFinishedDelegate clearCallBack);
    /// Every instance back under the pool parent (sprites untouched) and free, every node's
    /// reference to one cleared; hides the global darkening.
    static void ClearHighlights();

    static HighlightPool* Instance() { return s_instance.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    /// Nothing to show: the spawn callback makes the highlight visible. Marks it in use.
    void StartNewObject(GameViewHighlight* newObject) override;
    bool IsInUse(GameViewHighlight* instance) const override { return instance->InUse(); }

private:
    engine::Ref<engine::SpriteRenderer> _globalDarkeningRenderer;
    inline static engine::Ref<HighlightPool> s_instance;
};

}  // namespace Qor::Common
