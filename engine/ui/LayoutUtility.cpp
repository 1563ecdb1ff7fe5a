/*
 * Works out how much room an object asks for by questioning the enabled layout elements among its
 * components. ForEachElement visits the elements and Pick keeps the winning value; Read joins the
 * two for a single size, while GetSizes feeds three Picks in one visit. Nothing is cached, so each
 * call reflects the components as they are at that moment.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {
namespace {

/// The highest-priority value given (>= 0); the largest among equals.
struct Pick {
    int best = INT_MIN;
    float value;
    // A negative value means the element gives none, which leaves the choice to the others. Offers
    // of 50 at priority 0, then 30 and 40 at priority 1, end at 40: 30 replaces 50 by priority,
    // then 40 wins the tie.
    void Offer(float v, int priority) {
        if (v < 0.0f) return;
        if (priority > best) {
            best = priority;
            value = v;
        } else if (priority == best) {
            value = std::max(value, v);
        }
    }
};

/// Calls `fn` with each enabled layout element of the object.
template <class F>
void ForEachElement(const GameObject* go, const F& fn) {
    if (!go) return;
    for (const auto& c : go->components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        // Only a Behaviour has an enabled state, so an element that is not one is counted as it
        // stands.
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        fn(*e);
    }
}

template <class F>
float Read(const GameObject* go, float fallback, const F& get) {
    // Starting at INT_MIN lets an element of any higher priority replace the fallback.
    Pick pick{INT_MIN, fallback};
    ForEachElement(go, [&](const ILayoutElement& e) { pick.Offer(get(e), e.layoutPriority()); });
    return pick.value;
}

}  // namespace

float LayoutUtility::GetMinWidth(const GameObject* go) {
    return Read(go, 0.0f, [](const ILayoutElement& e) { return e.minLayoutWidth(); });
}
float LayoutUtility::GetPreferredWidth(const GameObject* go) {
    // Preferred never falls below min, even when different elements supply them: min 80 and
    // preferred 50 give 80.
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

LayoutUtility::Sizes LayoutUtility::GetSizes(const GameObject* go, int axis) {
    Pick min{INT_MIN, 0.0f}, preferred{INT_MIN, 0.0f}, flexible{INT_MIN, 0.0f};
    ForEachElement(go, [&](const ILayoutElement& e) {
        const int p = e.layoutPriority();
        min.Offer(axis == 0 ? e.minLayoutWidth() : e.minLayoutHeight(), p);
        preferred.Offer(axis == 0 ? e.preferredLayoutWidth() : e.preferredLayoutHeight(), p);
        flexible.Offer(axis == 0 ? e.flexibleLayoutWidth() : e.flexibleLayoutHeight(), p);
    });
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

bool LayoutUtility::IgnoresLayout(const GameObject* go) {
    if (!go) return true;
    const auto* e = go->GetComponent<LayoutElement>();
    // A disabled LayoutElement has no say, so its object is laid out as usual.
    return e && e->isActiveAndEnabled() && e->ignoreLayout;
}

}  // namespace engine::ui
