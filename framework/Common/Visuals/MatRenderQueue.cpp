/*
 * Writes a chosen render queue into the renderer's shared material.
 */
#include "framework/Common/Visuals/MatRenderQueue.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace Qor::Common {

void MatRenderQueue::Start() {
    if (_renderQueue != -1) Apply();
}

void MatRenderQueue::SetRenderQueue(int queue) {
    _renderQueue = queue;
    Apply();
}

void MatRenderQueue::Apply() {
    const engine::Renderer* r = GetComponent<engine::Renderer>();
    engine::Material* m = r ? r->sharedMaterial().get() : nullptr;
    if (!m) return;
    // The adopted queue is stored, so after SetRenderQueue(-1) RenderQueue() gives the material's
    // number and the write below leaves it unchanged.
    if (_renderQueue < 0) _renderQueue = m->renderQueue();
    m->setRenderQueue(_renderQueue);
}

}  // namespace Qor::Common
