#pragma once
// Scales its targets to fit a reference size into its own element: whenever the element's size
// changes, every target gets the smaller of width / reference width and height / reference
// height on all three axes. Main thread.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {
class Transform;
namespace assets {
template <class T>
class TypeBuilder;
}
}  // namespace engine

namespace VelmoraNet::UserInterface {

class ScalerHelper final : public engine::Behaviour, public engine::ui::IRectListener {
public:
    static void Describe(engine::assets::TypeBuilder<ScalerHelper>& t);
    void OnRectDimensionsChanged() override;

    glm::vec2 _referenceSize{1.0f, 1.0f};
    std::vector<engine::Ref<engine::Transform>> _targets;
};

}  // namespace VelmoraNet::UserInterface
