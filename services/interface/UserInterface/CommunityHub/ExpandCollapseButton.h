#pragma once
// The button that collapses and expands the hub's tab panel: one of four looks by orientation and
// state, chosen late in the frame after a change. Main thread.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UIRect;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ExpandCollapseButton final : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<ExpandCollapseButton>& t);

    engine::Ref<engine::ui::UIButton> button;
    engine::Ref<engine::ui::UIRect> expandHorizontal, collapseHorizontal, expandVertical, collpaseVertical;
    engine::Event<> onExpandCollapseButtonClicked;

    bool IsCollapsed() const { return _collapsed; }
    void SetIsCollapsed(bool collapsed);
    void OnButtonClicked() { onExpandCollapseButtonClicked.Invoke(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void MarkForUpdate() { _needsUpdate = true; }

    bool _collapsed = false;
    bool _needsUpdate = true;
};

}  // namespace VelmoraNet::UserInterface
