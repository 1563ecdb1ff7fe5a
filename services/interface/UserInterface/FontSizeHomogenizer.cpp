/*
 * Fits each usable label on its own, then gives them all the smallest result. Triggers only set
 * _updateCount; LateUpdate starts the work, and Pass counts down and may ask for one more. fitted_
 * carries each label's requested size between passes, since a pass overwrites the label's own
 * size.
 */
#include "services/interface/UserInterface/FontSizeHomogenizer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/assets/TypeBuilder.h"
#include "engine/ui/UILabel.h"

namespace VelmoraNet::UserInterface {

void FontSizeHomogenizer::Describe(engine::assets::TypeBuilder<FontSizeHomogenizer>& t) {
    t.Field("labels", &FontSizeHomogenizer::labels)
        .Method("SetNeedsFontSizeUpdate", &FontSizeHomogenizer::SetNeedsFontSizeUpdate);
}

void FontSizeHomogenizer::OnEnable() {
    PreferencesFollower::OnEnable();
    SetNeedsFontSizeUpdate();
}

// Late in the frame, after every regular update changed texts and sizes: one pass a frame.
void FontSizeHomogenizer::LateUpdate() {
    if (_updateCount > 0) Pass();
}

// A label that asked for 40 and was given 28 is fitted from 40 again while it still shows 28, so
// the group can grow back. The returned reference holds only until the next call, which may grow
// the vector.
FontSizeHomogenizer::Fitted& FontSizeHomogenizer::FittedOf(engine::ui::UILabel& label) {
    const engine::InstanceId id = label.GetInstanceID();
    auto it = std::find_if(fitted_.begin(), fitted_.end(), [id](const Fitted& f) { return f.label == id; });
    if (it == fitted_.end()) {
        fitted_.push_back({id, label.fontSize(), 0});
        return fitted_.back();
    }
    // Someone else (a ResponsiveFont, a script) set a new size since the last pass: fit from it.
    if (label.fontSize() != it->applied) it->base = label.fontSize();
    return *it;
}

void FontSizeHomogenizer::Pass() {
    std::vector<engine::ui::UILabel*> taken;
    for (const auto& ref : labels)
        if (engine::ui::UILabel* l = ref.get(); l && l->isActiveAndEnabled() && !l->text().empty()) taken.push_back(l);
    // No pass is used up here, so the request waits until a label is active and has text.
    if (taken.empty()) return;

    int smallest = INT_MAX;
    for (engine::ui::UILabel* label : taken) {
        Fitted& f = FittedOf(*label);
        const engine::ui::LabelOverflow before = label->overflow();
        label->setFontSize(f.base);
        // Shrinking is on just for the measurement; the label's own mode returns below.
        label->setOverflow(engine::ui::LabelOverflow::ShrinkContent);
        label->ProcessText();
        smallest = std::min(smallest, label->finalFontSize());
        label->setOverflow(before);
    }
    for (engine::ui::UILabel* label : taken) {
        label->setFontSize(smallest);
        const engine::InstanceId id = label->GetInstanceID();
        for (Fitted& f : fitted_)
            if (f.label == id) f.applied = smallest;
    }

    const float size = static_cast<float>(smallest);
    --_updateCount;
    // Sizes 30 then 28 differ by 2, so one more pass runs; 28 then 28 ends it.
    if (_updateCount == 0 && std::fabs(size - _stabilisedFontSize) > 1.0f) _updateCount = 1;
    _stabilisedFontSize = size;
}

}  // namespace VelmoraNet::UserInterface
