#pragma once
// GraphWidgetProxy: turns clicks on its object into a named event for the state machines,
// broadcast to every machine (its own included), while enabled.

#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/Targets.h"
#include "engine/ui/UIEventTrigger.h"

namespace Qor::Common {

class GraphWidgetProxy : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<GraphWidgetProxy>& t) {
        t.Field("IsEnabled", &GraphWidgetProxy::_isEnabled).Field("EventString", &GraphWidgetProxy::EventString);
    }

    std::string EventString;

    bool IsEnabled() const { return _isEnabled; }
    /// Also activates or deactivates the component's object.
    void setIsEnabled(bool enabled);

    void Start() override;

private:
    void OnClick();

    std::optional<engine::fsm::EventTarget> _eventTarget;
    engine::Ref<engine::ui::UIEventTrigger> _eventTrigger;
    engine::Ref<engine::fsm::MachineComponent> _fsm;
    bool _isEnabled = false;
};

}  // namespace Qor::Common
