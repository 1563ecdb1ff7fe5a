#pragma once
// Turning a piece's picture about the viewing axis, for the rotate puzzle's dials and the pipe
// tiles. The kinds' angle tables pick the target so that one step turns the short way when the
// tween starts from the current angles read back in [0, 360), which is where it starts here.

#include <functional>

#include "engine/core/Transform.h"
#include "engine/ui/Tweens.h"

namespace Qor::Vor {

/// Sets `target`'s angle at once (`skipAnim`, or no tween), else tweens to it and calls `done` at
/// the end. Gives whether a tween runs.
bool TurnTo(engine::Transform* target, engine::ui::TweenRotation* tween, float angle, bool skipAnim,
            std::function<void()> done);

}  // namespace Qor::Vor
