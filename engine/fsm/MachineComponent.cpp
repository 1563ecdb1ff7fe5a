#include "engine/fsm/MachineComponent.h"

#include "engine/fsm/Authoring.h"


namespace engine::fsm {

// The machine counts as enabled while the component is active and enabled (from OnEnable to
// OnDisable), so a machine on an inactive object ignores events.
MachineComponent::MachineComponent() {
    machine_.component_ = this;
    machine_.enabled_ = false;
    template_.target = &machine_;
}

MachineComponent::MachineComponent(const MachineComponent& other) : Behaviour(other), machine_(other.machine_) {
    machine_.component_ = this;
    machine_.enabled_ = false;
    template_.target = &machine_;
}

void MachineComponent::Describe(assets::TypeBuilder<MachineComponent>& t) {
    t.Field("machine", &MachineComponent::machine_).Field("template", &MachineComponent::template_);
}

MachineComponent::~MachineComponent() { machine_.component_ = nullptr; }

void MachineComponent::OnEnable() { machine_.SetEnabled(true); }

void MachineComponent::OnDisable() { machine_.SetEnabled(false); }

void MachineComponent::Start() {
    // A machine started or stopped by code before its first frame keeps that.
    if (!machine_.HasStarted() && !machine_.IsFinished()) machine_.Start();
}

void MachineComponent::OnDestroy() {
    // Exits the active state, so actions can let go of what they hold.
    machine_.Stop();
}

}  // namespace engine::fsm
