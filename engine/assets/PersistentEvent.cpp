/*
 * Reads an event's bindings from JSON, ties them to live components and calls them with untyped
 * arguments. Reading checks the component type and method at once but leaves finding the target to
 * a deferred lookup, so a binding has no target until that lookup has run. Calls skip bindings
 * without a type, method or live target, and copied events have their targets redirected to the
 * copied components.
 */
#include "engine/assets/PersistentEvent.h"

#include "engine/assets/Registry.h"

namespace engine::assets::detail {

namespace {

// Used for error text: int and float give "(int, float)", an empty list gives "()".
std::string Signature(const std::vector<std::type_index>& types) {
    std::string out = "(";
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (i) out += ", ";
        out += engine::detail::DemangledName(types[i].name());
    }
    return out + ")";
}

// One binding: {"object": path, "component": type name, "method": name}. Gives false when it
// cannot be used (errors recorded).
bool ReadBinding(ReadContext& ctx, const Json& value, EventBinding& out, const std::vector<std::type_index>& args,
                 std::string& objectPath) {
    if (!value.is_object()) {
        ctx.WrongType("a binding {\"object\", \"component\", \"method\"}", value);
        return false;
    }
    std::string component, method;
    // Cleared instead of returning at once, so that every faulty member of the binding is reported
    // in one load.
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        ReadContext::FieldScope at(ctx, it.key());
        std::string* target = it.key() == "object"      ? &objectPath
                              : it.key() == "component" ? &component
                              : it.key() == "method"    ? &method
                                                        : nullptr;
        if (!target) {
            ctx.Error("unknown field");
            ok = false;
        } else if (!it.value().is_string()) {
            ctx.WrongType("string", it.value());
            ok = false;
        } else {
            *target = it.value().get<std::string>();
        }
    }
    if (!ok) return false;
    if (objectPath.empty() || component.empty() || method.empty()) {
        ctx.Error("a binding needs \"object\", \"component\" and \"method\"");
        return false;
    }
    const TypeInfo* type = Registry::Find(component);
    if (!type || type->category() != TypeCategory::Component) {
        ctx.Error("unknown component type '" + component + "'");
        return false;
    }
    const MethodInfo* m = type->FindMethod(method);
    if (!m) {
        ctx.Error("method '" + method + "' is not registered for " + component);
        return false;
    }
    // A method without parameters fits any event. Otherwise the types must match exactly in number
    // and order, because arguments travel as untyped pointers: a method taking (float) is refused
    // for an event giving (int).
    if (!m->parameters.empty() && m->parameters != args) {
        ctx.Error("method '" + method + "' of " + component + " takes " + m->signature + ", but the event gives " +
                  Signature(args));
        return false;
    }
    // Filled in only after every check has passed, so a refused binding keeps its null type and
    // method, which CallBinding tests for.
    out.objectPath = objectPath;
    out.type = type;
    out.method = m;
    return true;
}

}  // namespace

void ReadEventBindings(ReadContext& ctx, const Json& value, std::vector<EventBinding>& out,
                       const std::vector<std::type_index>& args, std::string_view eventName) {
    // Null empties the list, whereas any other value that is not an array is an error and leaves
    // the existing bindings untouched.
    if (value.is_null()) {
        out.clear();
        return;
    }
    if (!value.is_array()) return ctx.WrongType(eventName, value);
    // Sized first: the deferred lookups write into the elements, which must not move afterwards.
    // A binding that cannot be used stays as an empty entry, never called.
    out.clear();
    out.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        ReadContext::FieldScope at(ctx, i);
        std::string path;
        if (!ReadBinding(ctx, value[i], out[i], args, path)) continue;
        EventBinding* binding = &out[i];
        // The returned text is the error, empty on success. The first live component of the named
        // type is bound, so with two Lamp components on one object the second is not reached.
        ctx.ResolveLater(std::move(path), [binding](GameObject& go) -> std::string {
            for (const auto& c : go.components()) {
                if (c->IsAlive() && binding->type->IsInstance(static_cast<const Component*>(c.get()))) {
                    binding->target = c.get();
                    return {};
                }
            }
            return "it has no " + binding->type->name() + " component";
        });
    }
}

void RemapEventBindings(std::vector<EventBinding>& bindings, const CloneMap& map) {
    for (EventBinding& b : bindings) {
        Component* current = b.target.get();
        if (!current) continue;
        // A target missing from the map was not part of the copy, so the binding goes on pointing
        // at the original component.
        if (auto it = map.find(current); it != map.end()) b.target = dynamic_cast<Component*>(it->second);
    }
}

void CallBinding(const EventBinding& binding, const void* const* args) {
    Component* target = binding.target.get();
    if (!target || !binding.method || !binding.type) return;
    // FromRoot turns the Component pointer into the one the registered type expects. `args` holds
    // one pointer for each event argument, in order; a method without parameters gets null
    // instead.
    binding.method->call(binding.type->FromRoot(static_cast<void*>(target)),
                         binding.method->parameters.empty() ? nullptr : args);
}

}  // namespace engine::assets::detail
