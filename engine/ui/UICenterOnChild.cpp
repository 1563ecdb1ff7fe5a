/*
 * Snaps a scroll view's content to one of its children. The end of a drag leads to Recenter, which
 * picks a child by world distance to the viewport's centre, and then to CenterOn, which turns the
 * remaining offset into a spring on the content. The drag's start position and the last centred
 * child are kept between calls, because the paging rule needs both.
 */
#include "engine/ui/UICenterOnChild.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Spring.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"

namespace engine::ui {

UIScrollView* UICenterOnChild::FindScrollView() {
    // The search starts at the parent object, and the result is cached; OnDisable relies on that
    // cache to unsubscribe from the same view.
    if (!scrollView_) {
        const Transform* p = transform()->parent();
        if (p) scrollView_ = p->gameObject()->GetComponentInParent<UIScrollView>();
    }
    return scrollView_.get();
}

void UICenterOnChild::OnEnable() {
    if (UIScrollView* sv = FindScrollView()) {
        // Removing before adding keeps one subscription per event, however often the component is
        // enabled.
        sv->onDragFinished.Remove(this, &UICenterOnChild::OnDragFinished);
        sv->onDragFinished.Add(this, &UICenterOnChild::OnDragFinished);
        sv->onDragStarted.Remove(this, &UICenterOnChild::OnDragStarted);
        sv->onDragStarted.Add(this, &UICenterOnChild::OnDragStarted);
    }
}

void UICenterOnChild::OnDisable() {
    if (UIScrollView* sv = scrollView_.get()) {
        sv->onDragFinished.Remove(this, &UICenterOnChild::OnDragFinished);
        sv->onDragStarted.Remove(this, &UICenterOnChild::OnDragStarted);
    }
}

void UICenterOnChild::Start() { Recenter(); }

void UICenterOnChild::OnDragStarted() { dragStart_ = transform()->localPosition(); }

void UICenterOnChild::OnDragFinished() {
    if (enabled()) Recenter();
}

void UICenterOnChild::Recenter() {
    UIScrollView* sv = FindScrollView();
    if (!sv) return;
    const Transform* view = sv->transform();
    const glm::vec3 centre = view->TransformPoint(glm::vec3(sv->GetComponent<UIRect>()->rect().center(), 0.0f));
    Transform* t = transform();
    Transform* nearest = nullptr;
    int nearestIndex = -1;
    float best = 1e30f;
    std::vector<Transform*> children;
    for (int i = 0; i < t->childCount(); ++i) {
        Transform* c = t->GetChild(i);
        if (!c->gameObject()->activeSelf()) continue;
        children.push_back(c);
        const float d = glm::length(c->position() - centre);
        if (d < best) {
            best = d;
            nearest = c;
            // An index into the active children, not a sibling index, so that paging steps over
            // inactive ones.
            nearestIndex = static_cast<int>(children.size()) - 1;
        }
    }
    if (!nearest) return;
    // A long enough drag moves at least one child on, the way it was dragged.
    if (nextPageThreshold > 0.0f) {
        const glm::vec3 moved = t->localPosition() - dragStart_;
        const float along = sv->movement == ScrollMovement::Horizontal ? moved.x : moved.y;
        // Steps on only if the nearest child is the one already centred; otherwise the drag has
        // changed the child by itself.
        if (std::abs(along) > nextPageThreshold && nearest->gameObject() == centered_.get()) {
            // Dragging content left or up leads to the next child. With a threshold of 50, a
            // horizontal drag of -120 from child 2 gives step 1 and child 3; the clamp below keeps
            // the last child from running past the end.
            const int step = sv->movement == ScrollMovement::Horizontal ? (along < 0 ? 1 : -1) : (along > 0 ? 1 : -1);
            const int next = std::clamp(nearestIndex + step, 0, static_cast<int>(children.size()) - 1);
            nearest = children[static_cast<std::size_t>(next)];
        }
    }
    CenterOn(nearest);
}

void UICenterOnChild::CenterOn(Transform* target) {
    UIScrollView* sv = FindScrollView();
    if (!sv || !target) return;
    const Transform* view = sv->transform();
    const glm::vec2 viewCentre = sv->GetComponent<UIRect>()->rect().center();
    const glm::vec3 targetInView = view->InverseTransformPoint(target->position());
    glm::vec2 move = viewCentre - glm::vec2(targetInView);
    // An axis the view cannot move along is zeroed, so the content does not leave its line.
    if (!sv->canMoveHorizontally()) move.x = 0.0f;
    if (!sv->canMoveVertically()) move.y = 0.0f;
    // The move is in the viewport's space; the content moves in its parent's.
    Transform* t = transform();
    const Transform* parent = t->parent();
    // Converting two points and subtracting cancels the translation and leaves a pure offset. With
    // an unscaled view and a parent scaled by 2, a move of 100 becomes 50 in the parent's space.
    const glm::vec3 a = view->TransformPoint({0, 0, 0}), b = view->TransformPoint({move, 0.0f});
    const glm::vec3 d = parent ? parent->InverseTransformPoint(b) - parent->InverseTransformPoint(a) : b - a;
    // Leftover momentum would move the content against the spring.
    sv->StopMomentum();
    centered_ = target->gameObject();
    SpringPosition* spring = SpringPosition::Begin(gameObject(), t->localPosition() + glm::vec3(d.x, d.y, 0.0f), springStrength);
    // The spring finishes later, so the callback holds a Ref and checks it instead of keeping a
    // bare this.
    spring->onFinished = [self = Ref<UICenterOnChild>(this)] {
        if (UICenterOnChild* c = self.get()) {
            if (UIScrollView* s = c->scrollView_.get()) s->UpdateScrollbars(false);
            c->onFinished.Invoke();
        }
    };
    onCenter.Invoke(target->gameObject());
}

}  // namespace engine::ui
