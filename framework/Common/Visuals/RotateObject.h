#pragma once
// RotateObject: turns its object every frame by `speed` degrees a second (Euler angles, about
// the object's own axes).

#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace Qor::Common {

class RotateObject : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<RotateObject>& t) { t.Field("speed", &RotateObject::speed); }

    glm::vec3 speed{0.0f, 40.0f, 0.0f};

    void Update() override;
};

}  // namespace Qor::Common
