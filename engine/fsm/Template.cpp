/*
 * Makes machines from a template's prototype, either as a component on an object or as a
 * sub-machine of another machine. Both ways copy the prototype, apply the overrides and only then
 * create the actions, so OnCreate already sees the overridden values. TemplateControl holds a
 * template reference with its overrides and leads to the same two functions once the template has
 * loaded.
 */
#include "engine/fsm/Template.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/MachineComponent.h"

namespace engine::fsm {

void Template::Describe(assets::TypeBuilder<Template>& t) { t.Field("machine", &Template::prototype_); }

// A failed override is logged and the others still apply; false means at least one failed.
bool ApplyOverrides(Machine& machine, std::span<const VariableOverride> overrides) {
    bool all = true;
    for (const VariableOverride& o : overrides) {
        Variable* v = machine.FindVariable(o.type(), o.name(), o.isArray());
        if (!v || !v->CopyValueFrom(o)) {
            Log::Error("FSM " + machine.name() + ": no " + o.KindName() + " variable " + o.name() + " to override");
            all = false;
        }
    }
    return all;
}

MachineComponent* CreateFromTemplate(GameObject& object, const Template& source,
                                     std::span<const VariableOverride> overrides) {
    auto* component = object.AddComponent<MachineComponent>();
    component->machine().CopyDefinitionFrom(source.prototype());
    ApplyOverrides(component->machine(), overrides);
    // Needed even if Awake has already run, since the machine had no actions before the copy.
    component->machine().CreateActions();
    return component;
}

// The caller owns the result. A failed override is only logged, so the machine is returned all the
// same.
std::unique_ptr<Machine> CreateSubMachine(const Template& source, Machine& parent,
                                          std::span<const VariableOverride> overrides) {
    auto machine = std::make_unique<Machine>(source.prototype());
    machine->SetParent(&parent);
    ApplyOverrides(*machine, overrides);
    machine->CreateActions();
    return machine;
}

namespace {
int NextControlId() {
    static std::atomic<int> s_next{1};
    // Relaxed order is enough, as the ids only need to differ and guard no other data.
    return s_next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

TemplateControl::TemplateControl() : id_(NextControlId()) {}

// A copy is a control of its own and takes a new id.
TemplateControl::TemplateControl(const TemplateControl& other)
    : source(other.source), overrides(other.overrides), id_(NextControlId()) {}

// Assignment replaces the contents but keeps this control's id_.
TemplateControl& TemplateControl::operator=(const TemplateControl& other) {
    source = other.source;
    overrides = other.overrides;
    return *this;
}

void TemplateControl::Describe(assets::TypeBuilder<TemplateControl>& t) {
    t.Field("template", &TemplateControl::source).Field("overrides", &TemplateControl::overrides);
}

std::unique_ptr<Machine> TemplateControl::CreateSubMachine(Machine& parent) const {
    const Template* t = source.Get();
    if (!t) {
        Log::Error("FSM " + parent.name() + ": cannot load the template '" + source.path() + "'");
        return nullptr;
    }
    // Qualified because the member of the same name would hide the free function.
    return fsm::CreateSubMachine(*t, parent, overrides);
}

MachineComponent* TemplateControl::CreateOn(GameObject& object) const {
    const Template* t = source.Get();
    if (!t) {
        Log::Error("Cannot load the FSM template '" + source.path() + "' for " + object.name());
        return nullptr;
    }
    return CreateFromTemplate(object, *t, overrides);
}

}  // namespace engine::fsm
