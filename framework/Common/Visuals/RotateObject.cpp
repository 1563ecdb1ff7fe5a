#include "framework/Common/Visuals/RotateObject.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Qor::Common {

void RotateObject::Update() {
    const glm::vec3 step = glm::radians(speed * engine::Time::deltaTime());
    // Local axes: the turn is applied after the current rotation.
    transform()->setLocalRotation(transform()->localRotation() * glm::quat(step));
}

}  // namespace Qor::Common
