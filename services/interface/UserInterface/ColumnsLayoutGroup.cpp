/*
 * Watches the aspect of a reference element each frame and, when it differs from the stored one,
 * switches the slot containers on or off and reparents the slots into the active ones.
 */
#include "services/interface/UserInterface/ColumnsLayoutGroup.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Utils/MathUtils.h"

namespace VelmoraNet::UserInterface {

void ColumnsLayoutGroup::Describe(engine::assets::TypeBuilder<ColumnsLayoutGroup>& t) {
    t.Field("_aspectReference", &ColumnsLayoutGroup::_aspectReference)
        .Field("_verticalSlotContainer", &ColumnsLayoutGroup::_verticalSlotContainer)
        .Field("_horizontalLeftSlotContainer", &ColumnsLayoutGroup::_horizontalLeftSlotContainer)
        .Field("_horizontalRightSlotContainer", &ColumnsLayoutGroup::_horizontalRightSlotContainer)
        .Field("_verticalSlots", &ColumnsLayoutGroup::_verticalSlots)
        .Field("_horizontalLeftSlots", &ColumnsLayoutGroup::_horizontalLeftSlots)
        .Field("_horizontalRightSlots", &ColumnsLayoutGroup::_horizontalRightSlots);
}

namespace {

void SetActive(const engine::Ref<engine::Transform>& node, bool active) {
    if (engine::Transform* t = node.get()) t->gameObject()->SetActive(active);
}

// Each slot is sent to the end in turn, so the list's order becomes the sibling order, behind
// children the container already had; null slots are skipped.
void MoveInto(const std::vector<engine::Ref<engine::Transform>>& slots,
              const engine::Ref<engine::Transform>& container) {
    engine::Transform* parent = container.get();
    if (!parent) return;
    for (const engine::Ref<engine::Transform>& slot : slots) {
        if (engine::Transform* t = slot.get()) {
            t->SetParent(parent, true);
            t->SetAsLastSibling();
        }
    }
}

}  // namespace

void ColumnsLayoutGroup::Update() {
    engine::ui::UIRect* reference = _aspectReference.get();
    if (!reference) return;
    // Both measured from the pivot: width over height for a centred pivot.
    const engine::Rect r = reference->rect();
    // A zero height would divide by zero; the frame is skipped and the current arrangement stays.
    if (r.y == 0.0f) return;
    const float aspect = r.x / r.y;
    // _aspect starts at 0, so the first real aspect counts as a change and sets up the first
    // arrangement.
    if (Utils::MathUtils::ApproximatelyEqual(aspect, _aspect)) return;
    _aspect = aspect;
    // With a centred pivot, 1080 by 1920 gives 540 / 960 = 0.5625, one column; a square gives 1.0,
    // two columns.
    const bool vertical = aspect < kVerticalBelowAspect;
    SetActive(_verticalSlotContainer, vertical);
    SetActive(_horizontalLeftSlotContainer, !vertical);
    SetActive(_horizontalRightSlotContainer, !vertical);
    if (vertical) {
        MoveInto(_verticalSlots, _verticalSlotContainer);
    } else {
        MoveInto(_horizontalLeftSlots, _horizontalLeftSlotContainer);
        MoveInto(_horizontalRightSlots, _horizontalRightSlotContainer);
    }
}

}  // namespace VelmoraNet::UserInterface
