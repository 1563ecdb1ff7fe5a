/*
 * Turns a picture about z, at once or by tween. `done` is dropped uncalled when nothing is
 * animated, so the caller must act on the false result itself.
 */
#include "puzzles/Common/PuzzleTurn.h"

#include "framework/Tools/QorTools.h"

namespace Qor::Vor {

bool TurnTo(engine::Transform* target, engine::ui::TweenRotation* tween, float angle, bool skipAnim,
            std::function<void()> done) {
    if (skipAnim || !tween) {
        if (target) target->setLocalEulerAngles({0.0f, 0.0f, angle});
        return false;
    }
    tween->SetOnFinished(std::move(done));
    QorTools::StartTween(tween, tween->value(), {0.0f, 0.0f, angle});
    return true;
}

}  // namespace Qor::Vor
