/*
 * Clears, shows or hides parts of a scene tree and plays a bounce on a node's scale. The first two
 * act at once and ignore a null node; the bounce is a routine that works frame by frame and checks
 * its node after each wait.
 */
#include "services/foundation/Utils/TransformExtension.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace VelmoraNet::Utils::Extensions {

void TransformExtension::RemoveAllChildren(engine::Transform* node) {
    if (!node) return;
    // Collected first, because detaching changes the child list that the index runs over.
    std::vector<engine::Transform*> children;
    for (int i = 0; i < node->childCount(); ++i) children.push_back(node->GetChild(i));
    for (engine::Transform* child : children) engine::Destroy(child->gameObject());
    // The pointers are still good here, as the objects are destroyed only at the end of the frame.
    for (engine::Transform* child : children) child->SetParent(nullptr);
}

void TransformExtension::Show(engine::Transform* node, bool show) {
    if (!node) return;
    engine::GameObject* go = node->gameObject();
    if (auto* renderer = go->GetComponent<engine::Renderer>()) renderer->setEnabled(show);
    if (auto* widget = go->GetComponent<engine::ui::UIWidget>()) widget->setEnabled(show);
    if (auto* panel = go->GetComponent<engine::ui::UIPanel>()) {
        panel->setEnabled(show);
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) Show(node->GetChild(i), show);
}

engine::Routine TransformExtension::Bounce(engine::Ref<engine::Transform> node, float bounceFactor,
                                           float duration, std::optional<glm::vec3> idleScale) {
    const glm::vec3 finalScale = idleScale.value_or(glm::vec3(1.0f));
    const glm::vec3 bouncedScale = finalScale * bounceFactor;
    if (!node) co_return;
    node->setLocalScale(bouncedScale);
    float elapsed = 0.0f;
    do {
        // 3.3333333 per second: back at rest 0.3 s after the start.
        const float t = std::clamp(elapsed * 3.3333333f, 0.0f, 1.0f);
        // With a rest scale of 1 and a factor of 1.2, the scale is 1.2 at the start, 1.1 after
        // 0.15 s and 1 from 0.3 s on.
        node->setLocalScale(bouncedScale + (finalScale - bouncedScale) * t);
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
        if (!node) co_return;
    } while (elapsed <= duration);
}

}  // namespace VelmoraNet::Utils::Extensions
