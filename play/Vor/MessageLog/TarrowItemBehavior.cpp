/*
 * Decides when a row of the message list has scrolled out of view and reports it. Start takes the
 * first visibility reading, and Update repeats it while the view moves, acting only on a change.
 * The row's collider follows the result, and a row that has just gone out starts the list's
 * recycling coroutine with its pool number.
 */
#include "play/Vor/MessageLog/TarrowItemBehavior.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"
#include "play/Vor/MessageLog/TarrowPopulator.h"

engine::ui::UIWidget* TarrowItemBehavior::Measured() const {
    if (engine::ui::UIWidget* background = backgroundSprite.get()) return background;
    return label.get();
}

bool TarrowItemBehavior::IsInVisibleBounds() const {
    const engine::ui::UIWidget* widget = Measured();
    const engine::ui::UIPanel* clip = panel.get();
    // Without a widget or panel to measure, the row counts as visible, so it is not recycled.
    if (!widget || !clip) return true;
    const engine::ui::UIRect* rect = widget->GetComponent<engine::ui::UIRect>();
    const engine::ui::UIRect* area = clip->rectTransform();
    if (!rect || !area) return clip->IsVisible(widget->transform()->position());
    // Overlap of the row's rectangle with the panel's, in the panel's space.
    const auto corners = rect->WorldCorners();
    const engine::Rect r = clip->clipRegion().rect;
    glm::vec3 lo = clip->transform()->InverseTransformPoint(corners[0]), hi = lo;
    for (const glm::vec3& c : corners) {
        const glm::vec3 local = clip->transform()->InverseTransformPoint(c);
        lo = glm::min(lo, local), hi = glm::max(hi, local);
    }
    const float xMin = lo.x, xMax = hi.x, yMin = lo.y, yMax = hi.y;
    // The comparisons are strict: with an area from -100 to 100, a row spanning 100 to 140 only
    // touches the edge and counts as outside.
    return xMax > r.xMin() && xMin < r.xMax() && yMax > r.yMin() && yMin < r.yMax();
}

int TarrowItemBehavior::Height() const {
    const engine::ui::UIWidget* widget = Measured();
    return widget ? static_cast<int>(widget->height()) : 0;
}

void TarrowItemBehavior::UpdateAnchors() {
    if (engine::ui::UILabel* l = label.get()) l->UpdateAnchors();
}

void TarrowItemBehavior::Start() {
    thisCollider = GetComponent<engine::ui::UICollider>();
    transform()->setLocalScale(glm::vec3(1.0f));
    isVisible = IsInVisibleBounds();
    if (engine::ui::UICollider* c = thisCollider.get()) c->setEnabled(isVisible);
}

void TarrowItemBehavior::Update() {
    TarrowPopulator* list = listPopulator.get();
    engine::ui::UIScrollView* view = list ? list->draggablePanel.get() : nullptr;
    if (!view || view->velocity().y == 0.0f) return;
    const bool visible = IsInVisibleBounds();
    if (visible == isVisible) return;
    isVisible = visible;
    if (engine::ui::UICollider* c = thisCollider.get()) c->setEnabled(visible);
    // The coroutine runs on the list, not on the row, so the list's Close can stop it.
    if (!visible) list->StartCoroutine(list->CoroutineItemIsInvisible(itemNumber));
}
