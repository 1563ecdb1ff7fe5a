#pragma once
// InputController: turns a short tap (one finger, or the left mouse button) into a ray cast
// against the board's clickable layer and hands the click to the node it hits. Taps over the
// interface and taps while the camera moves are dropped; the node applies the game's guards.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/TypeBuilder.h"
#include "framework/Tools/SingletonBehaviour.h"

namespace Qor::Common {

class InputController : public SingletonBehaviour<InputController> {
public:
    /// Clickable nodes live on this object layer (mask 512).
    static constexpr int kNodeLayer = 9;
    static constexpr float kRayLength = 100.0f;

    static void Describe(engine::assets::TypeBuilder<InputController>&) {}

    void Update() override;
    /// Pixels a tap may move and still click: the screen width / 50, fixed at first use.
    float ClickThreshold();

protected:
    void Initialize() override {}

private:
    void Cast(glm::vec2 screenPoint);

    glm::vec2 _touchStartPosition{0.0f};
    glm::vec3 _clickStartPosition{0.0f};
    float _clickThreshold = -1.0f;
};

}  // namespace Qor::Common
