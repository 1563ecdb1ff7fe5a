#pragma once
// MachineComponent: runs one machine on a game object. An object may carry several; they count in
// component order. The machine starts on the component's first frame unless it was started or
// stopped before; it is updated with the component, and is disabled with it.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/fsm/Machine.h"

namespace engine::fsm {

namespace detail {
/// The "template" field of a machine component: reading it makes the machine from a template file.
struct TemplateSlot {
    Machine* target = nullptr;
};
}  // namespace detail

class MachineComponent final : public Behaviour {
public:
    MachineComponent();
    /// Copies the machine's definition and variable values (Instantiate); the copy starts anew.
    MachineComponent(const MachineComponent& other);
    ~MachineComponent() override;

    /// In files: "machine" (the definition, see Authoring.h) or "template" (a template file).
    static void Describe(assets::TypeBuilder<MachineComponent>& t);

    Machine& machine() { return machine_; }
    const Machine& machine() const { return machine_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override { machine_.Update(); }
    void LateUpdate() override { machine_.LateUpdate(); }
    void FixedUpdate() override { machine_.FixedUpdate(); }

protected:
    void Awake() override { machine_.CreateActions(); }
    void OnDestroy() override;

private:
    Machine machine_;
    detail::TemplateSlot template_;
};

}  // namespace engine::fsm
