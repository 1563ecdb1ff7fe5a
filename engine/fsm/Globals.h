#pragma once
// The global variables: shared by every machine of the world, by kind and name (names are unique
// across kinds). Each keeps the value it was declared with, to reset to. They belong to the
// current world and go with it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/fsm/Param.h"
#include "engine/fsm/Variable.h"

namespace engine::fsm {

/// The declared globals of the content, a data asset:
///   {"type": "MachineGlobals", "variables": [{"name": "Round", "type": "int", "value": 0}, ...]}
class GlobalsAsset final : public assets::DataAsset {
public:
    static void Describe(assets::TypeBuilder<GlobalsAsset>& t);
    std::vector<Variable> variables;
};

class Globals {
public:
    /// Declares a global whose authored value is `authored`'s. A name declared already with the
    /// same kind gives the existing global unchanged; with another kind, null and an error in the log.
    static Variable* Declare(const Variable& authored);
    template <VariableValue T>
    static Variable* Declare(std::string name, T value) {
        Variable v(std::move(name), VariableKind<T>::type);
        v.Set(std::move(value));
        return Declare(v);
    }

    /// Declares every variable of the asset; gives how many could be declared.
    static std::size_t DeclareAll(const GlobalsAsset& asset);

    /// The globals of a kind in declaration order (scalars, or with `arrays` the lists).
    static std::vector<Variable*> List(VariableType type, bool arrays = false);
    static Variable* Find(VariableType type, std::string_view name, bool isArray = false);
    static Variable* Find(std::string_view name);
    static std::size_t Count();

    /// The value of the global of that name and kind; `fallback` when there is none.
    template <VariableValue T>
    static T Get(std::string_view name, T fallback = T{}) {
        const Variable* v = Find(VariableKind<T>::type, name);
        return v ? v->Get<T>() : fallback;
    }
    /// Sets the global of that name and kind; false when there is none.
    template <VariableValue T>
    static bool Set(std::string_view name, T value) {
        Variable* v = Find(VariableKind<T>::type, name);
        return v && v->Set(std::move(value));
    }

    /// A param bound to the global of that name and the param's kind; unset, with an error in the
    /// log, when there is none.
    template <class T>
    static Param<T> Bind(std::string_view name) {
        if (auto ref = FindRef(name, ParamKind<T>::type, ParamKind<T>::isArray)) return Param<T>::Bound(*ref);
        LogMissing(name, ParamKind<T>::type, ParamKind<T>::isArray);
        return {};
    }
    static std::optional<VarRef> FindRef(std::string_view name, VariableType type, bool isArray);

    /// Every global back to the value it was declared with.
    static void ResetToAuthored();
    /// Removes every global (params bound to them then read as unset).
    static void Clear();

private:
    static void LogMissing(std::string_view name, VariableType type, bool isArray);
};

}  // namespace engine::fsm
