#pragma once
// Variables of machines and the global variables: a name, a kind (bool, int, float, string, colour,
// vector3, object, game object; each also as an array) and a value that may be unset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Color.h"

namespace engine::assets {
class TypeInfo;
}

namespace engine::fsm {

/// The kind of a variable's values. The numbers index `Value`.
enum class VariableType : std::uint8_t { Bool = 0, Int, Float, String, Color, Vector3, Object, GameObject };
inline constexpr int kVariableTypeCount = 8;

/// "bool", "int", "float", "string", "color", "vector3", "object", "gameObject".
const char* VariableTypeName(VariableType type);
std::optional<VariableType> ParseVariableType(std::string_view name);

/// One value of a variable. The alternative's index is the `VariableType`.
using Value = std::variant<bool, int, float, std::string, engine::Color, glm::vec3, Ref<Component>, Ref<GameObject>>;

/// The default value of a kind (false, 0, "", black, zero, null).
Value DefaultValue(VariableType type);

/// The C++ type a variable kind reads as. Object variables read as `Component*` (or a
/// `Ref<Component>`), game-object variables as `GameObject*` (or a `Ref<GameObject>`).
template <class T>
struct VariableKind;
template <> struct VariableKind<bool> { static constexpr VariableType type = VariableType::Bool; };
template <> struct VariableKind<int> { static constexpr VariableType type = VariableType::Int; };
template <> struct VariableKind<float> { static constexpr VariableType type = VariableType::Float; };
template <> struct VariableKind<std::string> { static constexpr VariableType type = VariableType::String; };
template <> struct VariableKind<engine::Color> { static constexpr VariableType type = VariableType::Color; };
template <> struct VariableKind<glm::vec3> { static constexpr VariableType type = VariableType::Vector3; };
template <> struct VariableKind<Ref<Component>> { static constexpr VariableType type = VariableType::Object; };
template <> struct VariableKind<Ref<GameObject>> { static constexpr VariableType type = VariableType::GameObject; };

template <class T>
concept VariableValue = requires { VariableKind<T>::type; };

class Variable {
public:
    Variable() = default;
    Variable(std::string name, VariableType type, bool isArray = false);

    const std::string& name() const { return name_; }
    VariableType type() const { return type_; }
    bool isArray() const { return isArray_; }
    /// "int", "list of int", "object (Machine)".
    std::string KindName() const;

    /// Object variables: the component type they hold (null for any component), e.g.
    /// `&assets::Registry::Of<MachineComponent>()`.
    const assets::TypeInfo* objectType() const { return objectType_; }
    void SetObjectType(const assets::TypeInfo* type) { objectType_ = type; }
    /// Whether the variable may hold `component` (null always fits).
    bool Accepts(const Component* component) const;

    /// Whether the variable holds a value (an array: whether it holds a list, maybe empty).
    bool IsSet() const { return set_; }
    /// Makes the variable unset: it reads as its kind's default.
    void Clear();

    /// The value as T; the kind's default when unset, an array, or of another kind.
    template <VariableValue T>
    T Get() const {
        if (isArray_ || !set_ || VariableKind<T>::type != type_) return T{};
        return std::get<static_cast<std::size_t>(VariableKind<T>::type)>(value_);
    }
    /// Sets the value; false (nothing changes) for an array or a variable of another kind, or an
    /// object the variable's type does not accept.
    template <VariableValue T>
    bool Set(T value) {
        return SetValue(Value(std::in_place_index<static_cast<std::size_t>(VariableKind<T>::type)>, std::move(value)));
    }
    bool Set(Component* value) { return Set(Ref<Component>(value)); }
    bool Set(GameObject* value) { return Set(Ref<GameObject>(value)); }
    bool Set(const char* value) { return Set(std::string(value)); }

    /// The value of a scalar variable (its default when unset); null for an array.
    const Value* value() const;
    /// Sets a scalar from a value of the variable's kind; false otherwise.
    bool SetValue(Value value);

    // Arrays: the items, each of the variable's kind.
    const std::vector<Value>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    /// Replaces the list; false (nothing changes) when an item is of another kind or not an array.
    bool SetItems(std::vector<Value> items);
    template <VariableValue T>
    T GetAt(std::size_t index) const {
        if (!isArray_ || index >= items_.size() || VariableKind<T>::type != type_) return T{};
        return std::get<static_cast<std::size_t>(VariableKind<T>::type)>(items_[index]);
    }

    /// Copies the value (and set flag) of `other`, a variable of the same kind.
    bool CopyValueFrom(const Variable& other);

private:
    bool Fits(const Value& value) const;

    std::string name_;
    VariableType type_ = VariableType::Bool;
    bool isArray_ = false;
    bool set_ = false;
    Value value_{false};
    std::vector<Value> items_;
    const assets::TypeInfo* objectType_ = nullptr;
};

}  // namespace engine::fsm
