/*
 * Sends the event named by EventString through the object's own state machine whenever its trigger
 * is clicked.
 */
#include "framework/Common/GraphWidgetProxy.h"

#include "engine/core/GameObject.h"
#include "engine/fsm/EventId.h"

namespace Qor::Common {

void GraphWidgetProxy::setIsEnabled(bool enabled) {
    _isEnabled = enabled;
    gameObject()->SetActive(enabled);
}

void GraphWidgetProxy::Start() {
    _eventTrigger = GetComponent<engine::ui::UIEventTrigger>();
    _fsm = GetComponent<engine::fsm::MachineComponent>();
    if (engine::ui::UIEventTrigger* trigger = _eventTrigger.get()) {
        // Removing first keeps a single subscription, so one click sends one event even if Start
        // runs again.
        trigger->onClick.Remove(this, &GraphWidgetProxy::OnClick);
        trigger->onClick.Add(this, &GraphWidgetProxy::OnClick);
    }
    _eventTarget = engine::fsm::EventTarget::BroadcastAll(false);
}

void GraphWidgetProxy::OnClick() {
    engine::fsm::MachineComponent* fsm = _fsm.get();
    if (!_isEnabled || !fsm || !_eventTarget) return;
    // The id is looked up on each click, so a changed EventString applies from the next one.
    fsm->machine().SendEvent(*_eventTarget, engine::fsm::EventId::Get(EventString));
}

}  // namespace Qor::Common
