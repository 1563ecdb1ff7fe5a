#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {
namespace {

/// The value of the highest-priority element that gives one (>= 0); the largest among equals.
template <class F>
float Read(const GameObject* go, float fallback, const F& get) {
    if (!go) return fallback;
    int best = INT_MIN;
    float value = fallback;
    for (const auto& c : go->components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const float v = get(*e);
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > best) {
            best = p;
            value = v;
        } else if (p == best) {
            value = std::max(value, v);
        }
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinWidth(const GameObject* go) {
    return Read(go, 0.0f, [](const ILayoutElement& e) { return e.minLayoutWidth(); });
}
float LayoutUtility::GetPreferredWidth(const GameObject* go) {
    return std::max(GetMinWidth(go), Read(go, 0.0f, [](const ILayoutElement& e) { return e.preferredLayoutWidth(); }));
}
float LayoutUtility::GetFlexibleWidth(const GameObject* go) {
    return Read(go, 0.0f, [](const ILayoutElement& e) { return e.flexibleLayoutWidth(); });
}
float LayoutUtility::GetMinHeight(const GameObject* go) {
    return Read(go, 0.0f, [](const ILayoutElement& e) { return e.minLayoutHeight(); });
}
float LayoutUtility::GetPreferredHeight(const GameObject* go) {
    return std::max(GetMinHeight(go),
                    Read(go, 0.0f, [](const ILayoutElement& e) { return e.preferredLayoutHeight(); }));
}
float LayoutUtility::GetFlexibleHeight(const GameObject* go) {
    return Read(go, 0.0f, [](const ILayoutElement& e) { return e.flexibleLayoutHeight(); });
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    if (!go) return true;
    const auto* e = go->GetComponent<LayoutElement>();
    return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace engine::ui
