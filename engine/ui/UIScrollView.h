#pragma once
// UIScrollView: on a viewport object (a clipping panel's), it moves a content child by drags
// (from anywhere in the viewport: drags of buttons inside reach it because events bubble), keeps
// the motion going after release (momentum that decays frame-rate independently), springs back
// when the content is pulled past its bounds, scrolls by the mouse wheel, and shows its position on
// scroll bars. Content smaller than the viewport rests at `contentPivot` (top-left by default).
// All distances are in the viewport's local units.

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Callbacks.h"
#include "engine/ui/Events.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIRect;
class UIScrollBar;

/// Numeric values kept for scene files.
enum class ScrollMovement { Horizontal = 0, Vertical = 1, Unrestricted = 2 };
enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
enum class ShowCondition { Always = 0, OnlyIfNeeded = 1, WhenDragging = 2 };

class UIScrollView : public Behaviour, public UIEventHandler {
public:
    static void Describe(assets::TypeBuilder<UIScrollView>& t);

    /// What moves; the first child with a rectangle when unset.
    Ref<UIRect> content;
    ScrollMovement movement = ScrollMovement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    /// Axes whose content fits the viewport do not drag.
    bool disableDragIfFits = false;
    /// How fast momentum dies away: the velocity falls as e^(-deceleration · seconds).
    float deceleration = 6.0f;
    /// The spring that brings over-pulled content back (SpringLerp strength).
    float springStrength = 13.0f;
    /// Units moved per wheel step.
    float scrollWheelFactor = 40.0f;
    /// Where content that fits rests, and where ResetPosition puts it: (0, 1) is the top-left.
    glm::vec2 contentPivot{0.0f, 1.0f};
    Ref<UIScrollBar> horizontalScrollBar;
    Ref<UIScrollBar> verticalScrollBar;
    ShowCondition showScrollBars = ShowCondition::OnlyIfNeeded;
    /// Measures the content by its own rectangle instead of its widgets' bounds: for lists whose
    /// layout group sets the content's size and holds spacers that draw nothing.
    bool measureContentRect = false;

    CallbackList<> onDragStarted;
    CallbackList<> onDragFinished;
    CallbackList<> onMomentumMove;
    CallbackList<> onStoppedMoving;
    /// The normalised position (see normalizedPosition) after it changed: raised once for each
    /// change, by a move of the content or a change of its size (seen at the latest in LateUpdate).
    CallbackList<glm::vec2> onValueChanged;

    bool isDragging() const { return dragging_; }
    /// Units per second.
    glm::vec2 velocity() const { return velocity_; }
    void StopMomentum() { velocity_ = glm::vec2(0.0f); }

    /// The content's widgets' bounds in the viewport's space (computed at most once a frame).
    UIBounds bounds();
    /// Call after the content changed: the bounds are measured again and the content is brought
    /// back within them on the next frame.
    void InvalidateBounds();
    bool canMoveHorizontally();
    bool canMoveVertically();

    /// Puts the content at its pivot corner of the viewport and stops it.
    void ResetPosition();
    /// Places the content by fractions of its scroll range: x from the left, y from the top.
    void SetDragAmount(float x, float y, bool updateScrollbars = true);
    void MoveRelative(glm::vec2 delta);
    /// The move that brings the content back within bounds (zero when it is).
    glm::vec2 ConstrainOffset();
    /// Moves the content back within bounds, at once or by the spring. Gives whether it had to.
    bool RestrictWithinBounds(bool instant);
    /// Scrolls by wheel steps (+ toward the start); optionally recomputing the bounds first.
    void Scroll(float delta, bool recalculateBounds = false);

    /// Where the content stands in its scroll range, per axis in [0, 1]: x 0 at the left end, y 1
    /// at the top end and 0 at the bottom. An axis whose content fits the viewport gives the
    /// content pivot's place on it.
    glm::vec2 normalizedPosition();
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    /// Moves the content to a vertical place of its range (clamped to [0, 1]); nothing when it fits.
    void SetVerticalNormalizedPosition(float value);
    /// Raises onValueChanged now when the normalised position moved since it was last raised;
    /// call after changing the content's size when a listener must see it this frame.
    void NotifyIfValueChanged();
    void UpdateScrollbars(bool recalculateBounds = true);

    bool Handles(UIEventType type) const override;
    void Start() override;
    void LateUpdate() override;

protected:
    void Awake() override;
    EventFilter OnDragPrepare(const DragPrepareEvent& e) override;
    EventFilter OnDragStart(const DragStartEvent& e) override;
    EventFilter OnDrag(const DragEvent& e) override;
    EventFilter OnDragEnd(const DragEndEvent& e) override;
    EventFilter OnScroll(const ScrollEvent& e) override;

private:
    engine::Rect Region() const;
    bool Movable(int axis);
    void MoveContent(glm::vec2 delta);
    void OnScrollBarChanged();
    void ShowBars();

    bool dragging_ = false;
    bool moving_ = false;
    glm::vec2 velocity_{0.0f};
    glm::vec2 dragMoved_{0.0f};  ///< moved by drags since the last frame
    UIBounds bounds_;
    bool boundsValid_ = false;
    bool checkRequested_ = true;
    std::uint64_t boundsFrame_ = 0;
    glm::vec2 lastValue_{-1.0f};  ///< the position last raised by onValueChanged
};

}  // namespace engine::ui
