/*
 * Keeps the global variables in the current runtime's store as two parallel lists: the live
 * variables and the values they were declared with. Declaring appends to both, so one index serves
 * both lists, and resetting copies one over the other. Lookups scan the live list by name.
 */
#include "engine/fsm/Globals.h"

#include "engine/core/Log.h"
#include "engine/fsm/Authoring.h"
#include "engine/fsm/detail/Runtime.h"

namespace engine::fsm {
namespace {

detail::GlobalStore& Store() { return detail::Runtime::Current().globals(); }

}  // namespace

Variable* Globals::Declare(const Variable& authored) {
    auto& store = Store();
    // The search ignores the kind, which keeps names unique across kinds: declaring "Round" as int
    // and later as bool logs an error and gives null.
    if (Variable* existing = Find(authored.name())) {
        if (existing->type() == authored.type() && existing->isArray() == authored.isArray()) return existing;
        Log::Error("Global variable " + authored.name() + " is declared as " + existing->KindName() + " and as " +
                   authored.KindName());
        return nullptr;
    }
    store.authored.push_back(authored);
    return &store.variables.emplace_back(authored);
}

void GlobalsAsset::Describe(assets::TypeBuilder<GlobalsAsset>& t) { t.Field("variables", &GlobalsAsset::variables); }

std::size_t Globals::DeclareAll(const GlobalsAsset& asset) {
    std::size_t declared = 0;
    // A global that already exists with the same kind counts as declared too; only a clash of
    // kinds is left out.
    for (const Variable& v : asset.variables) declared += Declare(v) != nullptr;
    return declared;
}

std::vector<Variable*> Globals::List(VariableType type, bool arrays) {
    std::vector<Variable*> out;
    for (Variable& v : Store().variables)
        if (v.type() == type && v.isArray() == arrays) out.push_back(&v);
    return out;
}

Variable* Globals::Find(VariableType type, std::string_view name, bool isArray) {
    Variable* v = Find(name);
    return v && v->type() == type && v->isArray() == isArray ? v : nullptr;
}

Variable* Globals::Find(std::string_view name) {
    for (Variable& v : Store().variables)
        if (v.name() == name) return &v;
    return nullptr;
}

std::size_t Globals::Count() { return Store().variables.size(); }

std::optional<VarRef> Globals::FindRef(std::string_view name, VariableType type, bool isArray) {
    auto& vars = Store().variables;
    for (std::size_t i = 0; i < vars.size(); ++i)
        if (vars[i].name() == name && vars[i].type() == type && vars[i].isArray() == isArray)
            return VarRef{VarScope::Global, static_cast<std::uint32_t>(i)};
    return std::nullopt;
}

void Globals::ResetToAuthored() {
    auto& store = Store();
    for (std::size_t i = 0; i < store.variables.size(); ++i) store.variables[i].CopyValueFrom(store.authored[i]);
}

void Globals::Clear() {
    auto& store = Store();
    // Both lists are emptied together, or ResetToAuthored would pair variables with the wrong
    // authored values.
    store.variables.clear();
    store.authored.clear();
}

void Globals::LogMissing(std::string_view name, VariableType type, bool isArray) {
    Variable probe(std::string(name), type, isArray);
    Log::Error("No global " + probe.KindName() + " variable named " + std::string(name));
}

}  // namespace engine::fsm
