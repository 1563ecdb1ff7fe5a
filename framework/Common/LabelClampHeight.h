#pragma once
// LabelClampHeight: lowers its label's font size, one point at a time and at most 20 points,
// until the label is no taller than the clamp height; run at the end of every frame in which the
// component is enabled. The label should follow its text's height (resize height or freely).

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"

namespace Qor::Common {

class LabelClampHeight : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<LabelClampHeight>& t) {
        t.Field("ClampHeight", &LabelClampHeight::_clampHeight);
    }

    float ClampHeight() const { return _clampHeight; }
    void setClampHeight(float h) { _clampHeight = h; }
    /// The label is taller than the clamp height.
    bool NeedsResizing() const;
    /// From the starting size down until it fits (20 points at most).
    void ResizeHeight();

    void OnEnable() override;

protected:
    void Awake() override;

private:
    engine::Routine CoroutineResizeAtEndOfFrame();

    float _clampHeight = 0.0f;
    engine::Ref<engine::ui::UILabel> _label;
    int _startingFontSize = 0;
};

}  // namespace Qor::Common
