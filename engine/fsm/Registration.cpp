// The runtime's types in the asset registry, and reading a machine from a template file.
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/Globals.h"
#include "engine/fsm/MachineComponent.h"
#include "engine/fsm/Template.h"
#include "engine/fsm/actions/StandardActions.h"

namespace engine::fsm {

// The initialiser of a static local runs once, even with several threads calling, so repeated
// calls register nothing twice.
void RegisterTypes() {
    static const bool once = [] {
        assets::Register<MachineComponent>("StateMachine");
        assets::Register<Template>("MachineTemplate");
        assets::Register<GlobalsAsset>("MachineGlobals");
        actions::RegisterStandardActions();
        return true;
    }();
    (void)once;
}

}  // namespace engine::fsm

namespace engine::assets {

// Collects all the fields before touching the machine, so their order in the file does not matter.
// The definition is then copied from the template's prototype, and the name and overrides go on
// top of it.
void ValueTraits<fsm::detail::TemplateSlot>::Read(ReadContext& ctx, const Json& value, fsm::detail::TemplateSlot& out) {
    if (!value.is_object()) return ctx.WrongType("{\"path\": template, \"name\": ..., \"overrides\": [...]}", value);
    if (!out.target) return;
    fsm::Machine& machine = *out.target;
    // States already present mean that the "machine" field has filled this same machine.
    if (machine.stateCount() > 0) return ctx.Error("give either \"machine\" or \"template\", not both");
    std::string path;
    std::string name;
    std::vector<fsm::Variable> overrides;
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        if (it.key() == "path") {
            ctx.Read(*it, path);
        } else if (it.key() == "name") {
            ctx.Read(*it, name);
        } else if (it.key() == "overrides") {
            // Overrides are applied by copy, so they cannot wait for references resolved later.
            ReadContext::ReferenceBlock block(ctx);
            ctx.Read(*it, overrides);
        } else {
            ctx.Error("unknown field");
        }
    }
    if (path.empty()) {
        // Opened by hand because the field may be absent from the file, and the error should still
        // point at "path".
        ReadContext::FieldScope at(ctx, "path");
        return ctx.Error("a template needs a \"path\"");
    }
    auto loaded = Resources::TryLoad<fsm::Template>(path);
    if (!loaded) {
        ReadContext::FieldScope at(ctx, "path");
        return ctx.Error(loaded.error().message);
    }
    machine.CopyDefinitionFrom(loaded.value()->prototype());
    if (!name.empty()) machine.SetName(name);
    ReadContext::FieldScope at(ctx, "overrides");
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        const fsm::Variable& o = overrides[i];
        // Has to follow the copy, since the variables come from the template. Kind, name and being
        // an array or not must all match: an int override does not reach a float of the same name.
        // A failed override is reported by its index and the rest are still applied.
        fsm::Variable* v = machine.FindVariable(o.type(), o.name(), o.isArray());
        ReadContext::FieldScope item(ctx, i);
        if (!v || !v->CopyValueFrom(o))
            ctx.Error("the template '" + path + "' has no " + o.KindName() + " variable '" + o.name() + "'");
    }
}

}  // namespace engine::assets
