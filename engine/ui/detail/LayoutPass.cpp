/*
 * Runs the layout of one subtree, first for width and then for height. In each axis, Calculate
 * gathers sizes from the leaves up and Control then applies them from the root down. Both descend
 * only through objects that have enabled layout components, so a plain rect ends the recursion.
 */
#include "engine/ui/detail/LayoutPass.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRect.h"

namespace engine::ui::detail {
namespace {

// Collects the enabled components that implement I. A component that is not a Behaviour has no
// enabled state and counts as enabled.
template <class I>
std::vector<I*> Enabled(GameObject* go) {
    std::vector<I*> out;
    for (const auto& c : go->components()) {
        auto* i = dynamic_cast<I*>(c.get());
        if (!i) continue;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        out.push_back(i);
    }
    return out;
}

/// Children first: a group's input is the sum of its children's.
template <class F>
void Calculate(UIRect* rect, const F& action) {
    GameObject* go = rect->gameObject();
    // Without an enabled group the children have no say in this object's size, so they are not
    // visited.
    if (!Enabled<ILayoutGroup>(go).empty()) {
        Transform* t = rect->transform();
        for (int i = 0; i < t->childCount(); ++i) {
            Transform* child = t->GetChild(i);
            if (!child->gameObject()->activeSelf()) continue;
            if (UIRect* r = child->GetComponent<UIRect>()) Calculate(r, action);
        }
    }
    for (ILayoutElement* e : Enabled<ILayoutElement>(go)) action(e);
}

/// Parents first: a group sizes its children, whose own groups then place theirs.
template <class F>
void Control(UIRect* rect, const F& action) {
    GameObject* go = rect->gameObject();
    auto controllers = Enabled<ILayoutController>(go);
    if (controllers.empty()) return;
    // Self controllers go first because they may resize this very rect, and the groups after them
    // divide the resulting space among the children.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) action(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) action(c);
    Transform* t = rect->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (!child->gameObject()->activeSelf()) continue;
        if (UIRect* r = child->GetComponent<UIRect>()) Control(r, action);
    }
}

}  // namespace

// The order matters: heights are gathered only after widths are set, so an element whose height
// depends on its width, such as wrapped text, can measure against the final one.
void RebuildLayout(UIRect* root) {
    Calculate(root, [](ILayoutElement* e) { e->CalculateLayoutInputHorizontal(); });
    Control(root, [](ILayoutController* c) { c->SetLayoutHorizontal(); });
    Calculate(root, [](ILayoutElement* e) { e->CalculateLayoutInputVertical(); });
    Control(root, [](ILayoutController* c) { c->SetLayoutVertical(); });
}

}  // namespace engine::ui::detail
