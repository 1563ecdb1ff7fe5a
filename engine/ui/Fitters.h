#pragma once
// Fitters size their own object in the layout pass:
//   ContentSizeFitter  to its content's minimum or preferred size (a label's text, a group's children)
//   AspectRatioFitter  to a width-to-height ratio, by one side or within / around the parent

#include "engine/core/Behaviour.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRect.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

/// Numeric values kept for scene files.
enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

class ContentSizeFitter final : public Behaviour, public ILayoutSelfController, public IRectListener {
public:
    static void Describe(assets::TypeBuilder<ContentSizeFitter>& t);

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnRectDimensionsChanged() override { SetDirty(); }

private:
    void Fit(int axis);
};

/// Numeric values kept for scene files.
enum class AspectMode { None = 0, WidthControlsHeight = 1, HeightControlsWidth = 2, FitInParent = 3, EnvelopeParent = 4 };

class AspectRatioFitter final : public Behaviour, public ILayoutSelfController, public IRectListener {
public:
    static void Describe(assets::TypeBuilder<AspectRatioFitter>& t);

    AspectMode aspectMode = AspectMode::None;
    /// Width over height.
    float aspectRatio = 1.0f;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void SetDirty();
    void OnEnable() override { SetDirty(); }
    void OnRectDimensionsChanged() override { SetDirty(); }
};

}  // namespace engine::ui
