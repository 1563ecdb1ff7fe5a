#pragma once
// Param<T>: an action's field that is a literal value, a reference to a machine or global variable,
// or unset. The reference is a scope and an index resolved from the variable's name when the machine
// is loaded, so a copied machine (same variable layout) needs no rebinding. Read and write a param
// through its action (`Action::Get`, `Action::Set`), which knows the machine.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/fsm/Variable.h"

namespace engine::fsm {

enum class VarScope : std::uint8_t { None, Machine, Global };

/// A resolved variable: the machine's variable `index`, or the global one.
struct VarRef {
    VarScope scope = VarScope::None;
    std::uint32_t index = 0;
    bool operator==(const VarRef&) const = default;
};

template <class T>
class Param {
public:
    using ValueType = T;

    /// Unset: reads as T{}, writes go nowhere.
    Param() = default;
    /// A literal value.
    Param(T literal) : literal_(std::move(literal)), hasLiteral_(true) {}
    /// A reference to a variable (see `Machine::Bind` and `Globals::Bind`).
    static Param Bound(VarRef ref) {
        Param p;
        p.ref_ = ref;
        return p;
    }

    bool IsUnset() const { return !hasLiteral_ && ref_.scope == VarScope::None; }
    bool IsLiteral() const { return hasLiteral_ && ref_.scope == VarScope::None; }
    /// Refers to a variable (whether that variable is still there is the machine's to say).
    bool IsVariable() const { return ref_.scope != VarScope::None; }
    VarRef ref() const { return ref_; }

    const T& literal() const { return literal_; }
    /// Makes the param a literal (a write to an unbound param keeps the value in the action).
    void SetLiteral(T value) {
        literal_ = std::move(value);
        hasLiteral_ = true;
        ref_ = {};
    }
    void Unset() { *this = Param(); }
    /// Makes the param a literal and gives its storage, for readers that fill it in place (object
    /// references are resolved after the whole file, into this very storage).
    T& EditLiteral() {
        hasLiteral_ = true;
        ref_ = {};
        return literal_;
    }

private:
    T literal_{};
    VarRef ref_;
    bool hasLiteral_ = false;
};

template <class T>
using ArrayParam = Param<std::vector<T>>;

using BoolParam = Param<bool>;
using IntParam = Param<int>;
using FloatParam = Param<float>;
using StringParam = Param<std::string>;
using ColorParam = Param<engine::Color>;
using Vector3Param = Param<glm::vec3>;
using ObjectParam = Param<Ref<Component>>;
using GameObjectParam = Param<Ref<GameObject>>;

/// The variable kind a param's value type binds to, and whether it is an array.
template <class T>
struct ParamKind {
    static constexpr VariableType type = VariableKind<T>::type;
    static constexpr bool isArray = false;
};
template <class T>
struct ParamKind<std::vector<T>> {
    static constexpr VariableType type = VariableKind<T>::type;
    static constexpr bool isArray = true;
};

namespace detail {
/// Reads a variable as a param's value type (arrays as a list).
template <class T>
T ReadVariable(const Variable& v) {
    if constexpr (ParamKind<T>::isArray) {
        using E = typename T::value_type;
        T out;
        if (v.isArray() && v.type() == VariableKind<E>::type) {
            out.reserve(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) out.push_back(v.GetAt<E>(i));
        }
        return out;
    } else {
        return v.Get<T>();
    }
}

template <class T>
bool WriteVariable(Variable& v, const T& value) {
    if constexpr (ParamKind<T>::isArray) {
        using E = typename T::value_type;
        std::vector<Value> items;
        items.reserve(value.size());
        for (const E& e : value)
            items.emplace_back(std::in_place_index<static_cast<std::size_t>(VariableKind<E>::type)>, e);
        return v.SetItems(std::move(items));
    } else {
        return v.Set(value);
    }
}
}  // namespace detail

}  // namespace engine::fsm
