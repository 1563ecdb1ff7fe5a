/*
 * Implements the tagged value behind machine variables. The numeric value of `VariableType` ties
 * it together: it indexes the name table and equals the alternative index in `Value`, so names,
 * defaults and type checks must all keep the enum's order. Writes go through `Fits` before they
 * touch the stored state, and a refused write changes nothing.
 */
#include "engine/fsm/Variable.h"

#include <array>

#include "engine/assets/TypeInfo.h"

namespace engine::fsm {
namespace {

constexpr std::array<const char*, kVariableTypeCount> kTypeNames = {
    "bool", "int", "float", "string", "color", "vector3", "object", "gameObject"};

}  // namespace

const char* VariableTypeName(VariableType type) {
    auto i = static_cast<std::size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : "?";
}

// The match is exact and case-sensitive: "int" gives Int, while "Int" gives nullopt.
std::optional<VariableType> ParseVariableType(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<VariableType>(i);
    return std::nullopt;
}

// Each alternative is built by index, since a converting constructor could choose another one; the
// result's index must equal `type`.
Value DefaultValue(VariableType type) {
    switch (type) {
        case VariableType::Bool: return Value(std::in_place_index<0>, false);
        case VariableType::Int: return Value(std::in_place_index<1>, 0);
        case VariableType::Float: return Value(std::in_place_index<2>, 0.0f);
        case VariableType::String: return Value(std::in_place_index<3>);
        case VariableType::Color: return Value(std::in_place_index<4>, engine::Color{});
        case VariableType::Vector3: return Value(std::in_place_index<5>, glm::vec3(0.0f));
        case VariableType::Object: return Value(std::in_place_index<6>);
        case VariableType::GameObject: return Value(std::in_place_index<7>);
    }
    return Value(false);
}

Variable::Variable(std::string name, VariableType type, bool isArray)
    : name_(std::move(name)), type_(type), isArray_(isArray), value_(DefaultValue(type)) {}

std::string Variable::KindName() const {
    std::string kind = VariableTypeName(type_);
    if (type_ == VariableType::Object && objectType_) kind += " (" + objectType_->name() + ")";
    return isArray_ ? "list of " + kind : kind;
}

bool Variable::Accepts(const Component* component) const {
    return !component || !objectType_ || objectType_->IsInstance(component);
}

// Resetting the value as well as the flag lets `value()` hand out the default without checking
// `set_`.
void Variable::Clear() {
    set_ = false;
    value_ = DefaultValue(type_);
    items_.clear();
}

const Value* Variable::value() const { return isArray_ ? nullptr : &value_; }

// The index test comes first, so the `std::get<6>` below cannot throw.
bool Variable::Fits(const Value& value) const {
    if (value.index() != static_cast<std::size_t>(type_)) return false;
    if (type_ == VariableType::Object) return Accepts(std::get<6>(value).get());
    return true;
}

bool Variable::SetValue(Value value) {
    if (isArray_ || !Fits(value)) return false;
    value_ = std::move(value);
    set_ = true;
    return true;
}

// All items are checked before the move, so one misfit leaves the old list whole. An empty list
// passes and counts as set.
bool Variable::SetItems(std::vector<Value> items) {
    if (!isArray_) return false;
    for (const Value& v : items)
        if (!Fits(v)) return false;
    items_ = std::move(items);
    set_ = true;
    return true;
}

bool Variable::CopyValueFrom(const Variable& other) {
    if (other.type_ != type_ || other.isArray_ != isArray_) return false;
    set_ = other.set_;
    value_ = other.value_;
    items_ = other.items_;
    return true;
}

}  // namespace engine::fsm
