#pragma once
// Board drag, pinch and wheel input that pans and zooms the board camera, with momentum.
//
// UIDraggableCameraNew makes its object the toolkit's fall-through receiver on its first frame:
// the press, drag and scroll events that hit no interface element reach the handlers there, and a
// UIDragCameraNew (on that object, or on any other, a board-sized collider for instance) forwards
// them to it. A touch that drags past the toolkit's drag threshold never clicks, so a tap counts
// as a click only while it stays within it. The pinch is read from the touches each frame.

#include <glm/vec2.hpp>

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Events.h"
#include "engine/ui/UIRoot.h"

namespace Qor::Common {

/// Numeric values kept for scene files.
enum class DragEffect { None = 0, Momentum = 1, MomentumAndSpring = 2 };
inline constexpr engine::assets::EnumEntry<DragEffect> kDragEffectNames[] = {
    {"None", DragEffect::None}, {"Momentum", DragEffect::Momentum}, {"MomentumAndSpring", DragEffect::MomentumAndSpring}};
constexpr engine::assets::EnumTable<DragEffect> DescribeEnum(DragEffect) { return {"DragEffect", kDragEffectNames}; }

class UIDraggableCameraNew : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UIDraggableCameraNew>& t);

    glm::vec2 scale{1.0f, 1.0f};
    float scrollWheelFactor = 0.0f;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool smoothDragStart = true;
    float momentumAmount = 35.0f;
    bool InputEnabled = true;

    glm::vec2 currentMomentum() const { return mMomentum; }
    void setCurrentMomentum(glm::vec2 m) { mMomentum = m; }

    void Press(bool isPressed);
    void Drag(glm::vec2 delta);
    void Scroll(float delta);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool BoardTakesInput() const;
    bool Pinch();
    void Decay(float dt);

    bool mPressed = false;
    bool mPinching = false;
    glm::vec2 mMomentum{0.0f};
    float mScrollMomentum = 0.0f;
    float mScroll = 0.0f;
    engine::Ref<engine::ui::UIRoot> mRoot;
    bool mDragStarted = false;
};

class UIDragCameraNew : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<UIDragCameraNew>& t) {
        t.Field("draggableCamera", &UIDragCameraNew::draggableCamera);
    }

    engine::Ref<UIDraggableCameraNew> draggableCamera;

    bool Handles(engine::ui::UIEventType type) const override;

protected:
    void Awake() override;
    engine::ui::EventFilter OnPress(const engine::ui::PressEvent& e) override;
    engine::ui::EventFilter OnDrag(const engine::ui::DragEvent& e) override;
    engine::ui::EventFilter OnScroll(const engine::ui::ScrollEvent& e) override;
};

}  // namespace Qor::Common
