#pragma once
// MatRenderQueue: gives the shared material of its object's renderer a render queue, on the first
// frame (unless the queue is -1) and whenever `RenderQueue` is set. Every object sharing the
// material draws in that queue. A negative queue first takes the material's current one.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace Qor::Common {

class MatRenderQueue : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MatRenderQueue>& t) {
        t.Field("_renderQueue", &MatRenderQueue::_renderQueue);
    }

    int RenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue);

    void Start() override;

private:
    void Apply();

    int _renderQueue = -1;
};

}  // namespace Qor::Common
