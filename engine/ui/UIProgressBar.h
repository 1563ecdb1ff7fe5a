#pragma once
// The value bars: UIProgressBar shows a value in [0, 1] along a direction (a filled sprite, or a
// widget stretched to the value, and a thumb at its end); UISlider lets the pointer set it, with
// a range and whole numbers; UIScrollBar shows a scroll view's position and the visible share of
// its content, and lets the thumb be dragged.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIRect;
class UIWidget;

/// Numeric values kept for scene files.
enum class BarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class UIProgressBar : public Behaviour, public UIEventHandler {
public:
    template <class D>
    static void Describe(assets::TypeBuilder<D>& t);

    /// The bar whose change callbacks are running, else null.
    static UIProgressBar* current();

    /// Shows the value: a filled sprite's fill amount, or this widget stretched from the start.
    Ref<UIWidget> foreground;
    /// Moved to the value's place along the bar.
    Ref<UIRect> thumb;
    BarDirection direction = BarDirection::LeftToRight;
    CallbackList<> onChange;

    /// The value in [0, 1].
    float value01() const { return value_; }
    void setValue01(float v);
    void setValue01WithoutNotify(float v);
    /// Brings the foreground and thumb up to date.
    virtual void ForceUpdate();

    bool Handles(UIEventType type) const override;
    void Start() override { ForceUpdate(); }

protected:
    void Awake() override;
    /// The value in [0, 1] at a screen point along the bar.
    float ScreenToValue01(glm::vec2 screen) const;
    int axis() const { return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom; }
    /// The value after snapping (sliders round to whole numbers).
    virtual float Snap(float v) const { return v; }
    void SetInternal(float v, bool notify);

    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnDragStart(const DragStartEvent& e) override;
    EventFilter OnDrag(const DragEvent& e) override;
    EventFilter OnNavigate(const NavigateEvent& e) override;
    /// The step of one navigation key press, in [0, 1] units.
    virtual float KeyStep() const { return 0.1f; }

    float value_ = 0.0f;
};

class UISlider final : public UIProgressBar {
public:
    static void Describe(assets::TypeBuilder<UISlider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    /// Values are whole numbers of the range.
    bool wholeNumbers = false;

    /// The value in [minValue, maxValue].
    float value() const;
    void setValue(float v);
    void SetValueWithoutNotify(float v);

protected:
    float Snap(float v) const override;
    float KeyStep() const override;

private:
    float To01(float v) const;
};

class UIScrollBar final : public UIProgressBar {
public:
    static void Describe(assets::TypeBuilder<UIScrollBar>& t);

    /// The share of the content that is visible, in [0, 1]: the thumb's length.
    float barSize() const { return barSize_; }
    void setBarSize(float s);
    void ForceUpdate() override;

protected:
    EventFilter OnPress(const PressEvent& e) override;
    EventFilter OnDrag(const DragEvent& e) override;

private:
    float barSize_ = 1.0f;
    float grab_ = 0.0f;  ///< where on the thumb the press took it, as a value offset
};

}  // namespace engine::ui
