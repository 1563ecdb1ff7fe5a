/*
 * Implements several small scene components that work independently of each other. Some act
 * directly when called, others through engine callbacks or routines that run over several frames.
 * References to other objects are checked before use, so a component with an unset one skips that
 * part.
 */
#include "services/foundation/Utils/Components.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

namespace VelmoraNet::Utils {

void ActivityIndicatorButton::Describe(engine::assets::TypeBuilder<ActivityIndicatorButton>& t) {
    t.Field("text", &ActivityIndicatorButton::text)
        .Field("spinner", &ActivityIndicatorButton::spinner)
        .Field("button", &ActivityIndicatorButton::button);
}

void ActivityIndicatorButton::SetWaiting(bool value) {
    waiting = value;
    if (auto* caption = text.get()) caption->SetActive(!value);
    if (auto* busy = spinner.get()) busy->SetActive(value);
}

bool ActivityIndicatorButton::Interactable() const {
    auto* b = button.get();
    return b && b->isEnabled();
}

void ActivityIndicatorButton::SetInteractable(bool value) {
    if (auto* b = button.get()) b->setIsEnabled(value);
}

void AutoRotate::FixedUpdate() {
    engine::Transform* t = transform();
    // Multiplying on the right turns the node about its own z axis. The angle is per step, not per
    // second: Speed 1 at 50 steps a second gives 50 degrees a second.
    t->setLocalRotation(t->localRotation() * glm::angleAxis(glm::radians(Speed), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void CoroutineHelp::Init(engine::Routine routine, std::function<void()> action) {
    // Run reads the action from this member when its routine ends, so a second Init before then
    // replaces the action for both runs.
    actionAfterCoroutine = std::move(action);
    StartCoroutine(Run(std::move(routine)));
}

engine::Routine CoroutineHelp::Run(engine::Routine routine) {
    if (routine) co_await std::move(routine);
    if (actionAfterCoroutine) actionAfterCoroutine();
}

void DelayedInputFieldEvent::NewInput(std::string text) {
    message = std::move(text);
    // Restarts the countdown that a running Delay is already watching, so one routine is enough.
    // With 0.3 s, inputs at 0 and 0.2 s give one event at about 0.5 s.
    timeLeft = timeOffset;
    if (!runningRoutine.IsRunning()) runningRoutine = StartCoroutine(Delay());
}

engine::Routine DelayedInputFieldEvent::Delay() {
    while (timeLeft > 0.0f) {
        co_await engine::NextFrame{};
        timeLeft -= engine::Time::deltaTime();
    }
    // Cleared before the event, so a listener that calls NewInput starts a new Delay instead of
    // finding this one still running.
    runningRoutine = {};
    onValueChanged.Invoke(message);
}

namespace {
/// The picture a textured widget shows; null for other widgets or none yet.
const engine::Texture* TextureOf(const engine::ui::UIWidget& widget) {
    if (const auto* sprite = dynamic_cast<const engine::ui::UISprite*>(&widget))
        return sprite->sprite() ? sprite->sprite()->texture().get() : nullptr;
    if (const auto* raw = dynamic_cast<const engine::ui::UITexture*>(&widget)) return raw->mainTexture();
    return nullptr;
}
}  // namespace

void RectRatio::OnEnable() {
    if (!target) return;
    // Without a usable picture the previous ratio stays, which is 1 at first; the height test
    // prevents a division by zero.
    if (const engine::Texture* texture = TextureOf(*target); texture && texture->height() > 0)
        ratio = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    Apply();
}

void RectRatio::Apply() {
    if (!target || applying || ratio <= 0.0f) return;
    auto* rect = GetComponent<engine::ui::UIRect>();
    if (!rect) return;
    applying = true;  // the resize below reports back here
    // A 200 by 100 texture has ratio 2: a width of 300 gives height 150, and a height of 150 gives
    // width 300.
    if (referenceAxis == AxisToFit::Width)
        rect->SetHeight(rect->width() / ratio);
    else
        rect->SetWidth(rect->height() * ratio);
    applying = false;
}

void ModifyInputFieldOnEndEditBehaviour::ModifyBehaviour(engine::ui::UIInput*) {}

}  // namespace VelmoraNet::Utils
