#include "framework/Common/Nodes/HighlightPool.h"

#include "engine/core/GameObject.h"
#include "framework/Common/Nodes/Node.h"

namespace Qor::Common {

void HighlightPool::Awake() {
    if (s_instance && s_instance.get() != this) {
        setEnabled(false);  // no Start or Update before it goes at the end of the frame
        engine::Destroy(this);
        return;
    }
    s_instance = this;
}

void HighlightPool::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
    Pool<GameViewHighlight>::OnDestroy();
}

void HighlightPool::StartNewObject(GameViewHighlight* newObject) { newObject->SetInUse(true); }

void HighlightPool::HighlightNode(Node* node, float delay, bool /*addDarkening*/, HighlightCallback callback) {
    HighlightPool* pool = Instance();
    if (!pool || !node) return;
    engine::Transform* t = node->transform();
    pool->SpawnObject(t->position(), t->rotation(), delay, std::move(callback));
}

void HighlightPool::ClearHighlight(GameViewHighlight* highlight, GameViewHighlight::ResetFinishedDelegate clearCallBack) {
    HighlightPool* pool = Instance();
    if (!pool) return;
    pool->ResetObject(highlight);
    if (!highlight) return;
    // It stays in use until the fade-out has ended, so no one gets it half reset.
    engine::Ref<GameViewHighlight> ref(highlight);
    highlight->Reset(true, [ref, clearCallBack = std::move(clearCallBack)] {
        if (ref) ref->SetInUse(false);
        if (clearCallBack) clearCallBack();
    });
}

void HighlightPool::ClearHighlights() {
    HighlightPool* pool = Instance();
    if (!pool) return;
    // Every highlight is free again, so no node may keep one: it would share it with the next node.
    for (Node* node : engine::FindObjectsOfType<Node>(true)) node->Highlight.reset();
    for (const auto& slot : pool->Instances())
        if (GameViewHighlight* h = slot.get()) {
            pool->ResetObject(h);
            h->SetInUse(false);
        }
    if (pool->_globalDarkeningRenderer) pool->_globalDarkeningRenderer->gameObject()->SetActive(false);
}

}  // namespace Qor::Common
