#pragma once
// Templates: a machine definition to make machines from at run time (monster tests, mythos
// events). A template is a data asset in its own file,
//     { "type": "MachineTemplate", "machine": { ...a machine, as in scene files... } }
// loaded by resource path, or built in code on `prototype()`. Each machine made from it is a copy
// with its own variables, which overrides may set.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ResourceRef.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Machine.h"

namespace engine::fsm {

class MachineComponent;

class Template final : public assets::DataAsset {
public:
    Template() = default;
    explicit Template(std::string machineName) : prototype_(std::move(machineName)) {}

    static void Describe(assets::TypeBuilder<Template>& t);

    /// The definition machines are copied from; it never runs.
    Machine& prototype() { return prototype_; }
    const Machine& prototype() const { return prototype_; }

private:
    Machine prototype_;
};

/// A value for one variable of a machine made from a template, by name; its kind must match.
using VariableOverride = Variable;

/// Sets the variables named by the overrides; an override without a variable of its name and
/// kind logs an error and is skipped. Gives false when one was skipped.
bool ApplyOverrides(Machine& machine, std::span<const VariableOverride> overrides);

/// Adds a machine component made from the template to `object`. It starts on its first frame
/// (or when started earlier by code).
MachineComponent* CreateFromTemplate(GameObject& object, const Template& source,
                                     std::span<const VariableOverride> overrides = {});

/// A sub-machine for an action to own and step: made from the template, owned by `parent`'s object.
std::unique_ptr<Machine> CreateSubMachine(const Template& source, Machine& parent,
                                          std::span<const VariableOverride> overrides = {});

/// An action's field naming a template file and the overrides for the machines made from it.
/// In files: {"template": "Templates/Evade", "overrides": [{"name": "count", "type": "int", "value": 2}]}.
struct TemplateControl {
    TemplateControl();
    /// A copy (a machine copied with its actions) is another control: it gets its own id.
    TemplateControl(const TemplateControl& other);
    /// Takes the template and overrides; keeps its own id.
    TemplateControl& operator=(const TemplateControl& other);

    assets::ResourceRef<Template> source;
    std::vector<VariableOverride> overrides;

    static void Describe(assets::TypeBuilder<TemplateControl>& t);

    /// Unique among the controls of this run, so a script can tell the runs of one template apart.
    int ID() const { return id_; }

    /// Null (with an error in the log) when the template cannot be loaded.
    std::unique_ptr<Machine> CreateSubMachine(Machine& parent) const;
    MachineComponent* CreateOn(GameObject& object) const;

private:
    int id_;
};

}  // namespace engine::fsm
