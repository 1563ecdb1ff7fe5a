#pragma once
// Moves slots between one vertical column (aspect below 0.99) and two horizontal columns, by the
// aspect of a reference element; only when the aspect changed. Moved nodes keep their world
// position. Main thread.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace assets {
template <class T>
class TypeBuilder;
}
namespace ui {
class UIRect;
}
}  // namespace engine

namespace VelmoraNet::UserInterface {

class ColumnsLayoutGroup final : public engine::Behaviour {
public:
    static constexpr float kVerticalBelowAspect = 0.99f;
    static void Describe(engine::assets::TypeBuilder<ColumnsLayoutGroup>& t);

    engine::Ref<engine::ui::UIRect> _aspectReference;
    engine::Ref<engine::Transform> _verticalSlotContainer, _horizontalLeftSlotContainer,
        _horizontalRightSlotContainer;
    std::vector<engine::Ref<engine::Transform>> _verticalSlots, _horizontalLeftSlots, _horizontalRightSlots;

protected:
    void Update() override;

private:
    float _aspect = 0.0f;
};

}  // namespace VelmoraNet::UserInterface
