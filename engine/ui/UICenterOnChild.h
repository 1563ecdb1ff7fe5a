#pragma once
// UICenterOnChild: on a scroll view's content, it centres the child nearest the viewport's centre
// whenever a drag ends (a fling past `nextPageThreshold` goes on to the next child), moving the
// content there by a spring. `onCenter` runs with the centred child when the move starts,
// `onFinished` when it arrives.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIScrollView;

class UICenterOnChild final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UICenterOnChild>& t);

    float springStrength = 8.0f;
    /// Units a drag must travel for the next child to be centred even if it is not the nearest.
    float nextPageThreshold = 0.0f;
    CallbackList<GameObject*> onCenter;
    CallbackList<> onFinished;

    GameObject* centeredObject() const { return centered_.get(); }
    /// Centres the child nearest the viewport's centre.
    void Recenter();
    /// Centres this child of the content.
    void CenterOn(Transform* target);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    UIScrollView* FindScrollView();
    void OnDragFinished();
    void OnDragStarted();

    Ref<UIScrollView> scrollView_;
    Ref<GameObject> centered_;
    glm::vec3 dragStart_{0.0f};
};

}  // namespace engine::ui
