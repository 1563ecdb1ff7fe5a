#pragma once
// PuzzleDraggable: the drag of a puzzle piece, shared by slide tiles, pipe tiles and tower blocks.
// One touch presses the piece; the drag plane runs through the press's world point facing the
// interface camera (or `panelRegion`); each drag step moves the piece by the ray's new hit minus
// the last one, taken into the piece's local axes and scaled by `scale`. With a panel region the
// piece follows a drag target and snaps to whole units in front of its neighbours (`frontZ`).
// The kinds say when a press is taken and what a pick, a release and a hover report. Pieces rest
// on a local position and tween back to it; a tweening piece takes no press.

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {
class UICollider;
}

namespace Qor::Vor {

class PuzzleDraggable : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("panelRegion", &PuzzleDraggable::panelRegion)
            .Field("scale", &PuzzleDraggable::scale)
            .Field("TweenPos", &PuzzleDraggable::TweenPos)
            .Field("heldDepth", &PuzzleDraggable::heldDepth);
    }

    /// Local position the piece returns to.
    glm::vec3 RestPosition{0.0f};
    engine::Ref<engine::ui::TweenPosition> TweenPos;
    bool IsTweening() const { return _isTweening; }
    /// Tweens from the current local position to `position`; the piece is tweening until it ends.
    void TweenToPosition(glm::vec3 position);
    void TweenToRestPosition() { TweenToPosition(RestPosition); }
    void DoneTweening() { _isTweening = false; }
    /// Another tween of the piece (a turn) runs: it takes no press until DoneTweening.
    void MarkTweening() { _isTweening = true; }

    /// Optional: the panel whose orientation sets the drag plane; with it the piece snaps.
    engine::Ref<engine::ui::UIPanel> panelRegion;
    /// Drag scale per local axis: (1, 1, 0) keeps the piece in its plane.
    glm::vec3 scale{1.0f, 1.0f, 0.0f};

    bool IsPressed() const { return mPressed; }
    /// A solved puzzle locks its pieces: they take no press any more.
    void Lock() { _locked = true; }
    bool IsLocked() const { return _locked; }
    int TouchId() const { return mTouchID; }
    /// The piece's collider (looked up by Initialize in the kinds).
    engine::ui::UICollider* Collider() const;
    void SetColliderEnabled(bool enabled);

    bool Handles(engine::ui::UIEventType type) const override;

    /// Local z of a piece dragged with a panel region.
    float frontZ = -10.0f;
    /// The widget's depth while held, so the piece draws over its neighbours.
    int heldDepth = 10;

protected:
    /// Whether a press is taken now (beyond the shared rules).
    virtual bool CanPress() const = 0;
    /// The press was taken: report the pick.
    virtual void OnPicked() = 0;
    /// The pressing touch was lifted: report the release.
    virtual void OnLetGo() = 0;
    /// A drag came over this piece, or left it for `under` (null: nothing of the kind's there).
    virtual void OnDraggedOver() {}
    virtual void OnDraggedOut(engine::GameObject* under) { (void)under; }

    engine::ui::EventFilter OnPress(const engine::ui::PressEvent& e) override;
    engine::ui::EventFilter OnDrag(const engine::ui::DragEvent& e) override;
    engine::ui::EventFilter OnDragOver(const engine::ui::DragOverEvent& e) override;
    engine::ui::EventFilter OnDragOut(const engine::ui::DragOutEvent& e) override;

    /// The widget whose alpha and depth show the hold (the piece's own by default).
    virtual engine::ui::UIWidget* Widget() const;

private:
    bool Live() const;
    bool HitPlane(glm::vec2 screen, glm::vec3& hit) const;
    void Pick(const engine::ui::PointerInfo& pointer);

    bool _isTweening = false;
    bool _locked = false;
    int _restDepth = 0;
    glm::vec3 mPlanePoint{0.0f};
    glm::vec3 mPlaneNormal{0.0f, 0.0f, -1.0f};
    glm::vec3 mTargetPos{0.0f};
    glm::vec3 mLastPos{0.0f};
    int mTouchID = 0;
    bool mStarted = false;
    bool mPressed = false;
};

/// The object under a screen point (bottom-left origin) that the interface hits, or null.
engine::GameObject* ObjectUnderPointer(glm::vec2 screen);

/// Local x and y rounded to whole units (halves to even) and z set: how a held piece snaps.
glm::vec3 SnapLocal(glm::vec3 p, float z);

}  // namespace Qor::Vor
