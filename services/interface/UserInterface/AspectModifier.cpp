/*
 * Applies an aspect strategy from Update, only while an update is pending: enabling requests one,
 * and so does a changed proportion of the reference rectangle under PerAspect.
 */
#include "services/interface/UserInterface/AspectModifier.h"

#include "engine/ui/UIRect.h"
#include "services/foundation/Utils/MathUtils.h"

namespace VelmoraNet::UserInterface {

void AspectModifier::OnEnable() {
    PreferencesFollower::OnEnable();
    needsUpdate_ = true;
}

void AspectModifier::Update() {
    if (!sorted_) {
        SortAspects();
        sorted_ = true;
    }
    if (strategy == Strategy::PerAspect) {
        if (const engine::ui::UIRect* r = reference.get()) {
            // x and y of the rectangle measured from the pivot: width / height for a centred pivot.
            const engine::Rect rect = r->rect();
            // A y near zero would spoil the division, so the last measured aspect is kept. With x
            // -800 and y -450 the aspect is about 1.78.
            if (!Utils::MathUtils::ApproximatelyEqual(rect.y, 0.0f)) {
                const float aspect = rect.x / rect.y;
                if (!Utils::MathUtils::ApproximatelyEqual(aspect, referenceAspect_)) {
                    referenceAspect_ = aspect;
                    needsUpdate_ = true;
                }
            }
        }
    }
    if (!needsUpdate_) return;
    // Lowered first, so that a request raised during ApplyStrategy would last until the next
    // Update.
    needsUpdate_ = false;
    ApplyStrategy();
}

float AspectModifier::AspectValue() const {
    if (reference) return referenceAspect_;
    Preferences* p = RootPreferences();
    return p ? p->Aspect() : 0.0f;
}

}  // namespace VelmoraNet::UserInterface
