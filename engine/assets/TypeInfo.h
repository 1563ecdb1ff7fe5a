#pragma once
// The description of a registered type: its name, how to make one, its fields (how each is read
// from a file and which hold references) and the methods that event bindings may call.
// Filled once by TypeBuilder and the Registry, read-only afterwards.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/ReadContext.h"
#include "engine/core/Component.h"

namespace engine::assets {

class TypeInfo;
namespace detail {
template <class T>
void FillTypeInfo(TypeInfo& info);
}

/// What objects of a type are: components go on game objects, data assets load from files,
/// structs are values inside fields, other objects (state-machine actions) have their own root.
enum class TypeCategory { Component, DataAsset, Struct, Object };

struct FieldInfo {
    std::string name;
    std::string typeName;  ///< "float", "list of Vector3", "Ref<GameObject>", ... for messages and tools
    /// Reads `value` into this field of `self` (the owner, as the described type).
    std::function<void(ReadContext&, const Json& value, void* self)> read;
    /// Points references into a copied tree at the copies; empty when the field holds no references.
    std::function<void(void* self, const CloneMap& map)> remap;
};

struct MethodInfo {
    std::string name;
    std::vector<std::type_index> parameters;  ///< decayed parameter types, in order
    std::string signature;                    ///< "(int, float)", for messages
    /// Calls the method on `self` (as the described type); args[i] points to a parameters[i] value.
    std::function<void(void* self, const void* const* args)> call;
};

class TypeInfo {
public:
    TypeInfo(std::type_index type, std::type_index root) : type_(type), root_(root) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// The registered name ("Door"); the demangled C++ name for described types never registered.
    const std::string& name() const { return name_; }
    TypeCategory category() const { return category_; }
    std::type_index type() const { return type_; }
    /// The base objects of this type are made and held as: Component, DataAsset, or a base that the
    /// type names with `using DescribedRoot = Base;` (else the type itself).
    std::type_index root() const { return root_; }
    /// False for abstract types and types without a default constructor.
    bool creatable() const { return create_ != nullptr; }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const MethodInfo* FindMethod(std::string_view name) const;

    /// A new default object as `Root`; null when not creatable or `Root` is not this type's root.
    template <class Root>
    std::unique_ptr<Root> New() const {
        if (!create_ || std::type_index(typeid(Root)) != root_) return nullptr;
        return std::unique_ptr<Root>(static_cast<Root*>(create_()));
    }
    /// A copy of `root` (an object of this type, given as its root) as its root; null when the type
    /// cannot be copied.
    void* CopyRoot(const void* root) const { return copy_ ? copy_(root) : nullptr; }
    /// Whether `root` (a pointer to a root-type object) is an object of this type or derived from it.
    bool IsInstance(const void* root) const { return isInstance_ && isInstance_(root); }
    /// The same object as this type (the pointer adjusted from its root type).
    void* FromRoot(void* root) const { return fromRoot_(root); }

    /// Points every described reference of `self` that refers into a copied tree at the copy.
    void RemapReferences(void* self, const CloneMap& map) const;
    bool HasReferences() const;

    /// The core's record of a component type (name and copier); null for other categories.
    const engine::detail::ComponentTypeInfo* componentInfo() const { return componentInfo_; }

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend void detail::FillTypeInfo(TypeInfo& info);
    friend class Registry;

    void AddField(FieldInfo field);
    void AddMethod(MethodInfo method);

    std::string name_;
    TypeCategory category_ = TypeCategory::Struct;
    std::type_index type_;
    std::type_index root_;
    void* (*create_)() = nullptr;
    void* (*copy_)(const void*) = nullptr;
    bool (*isInstance_)(const void*) = nullptr;
    void* (*fromRoot_)(void*) = nullptr;
    engine::detail::ComponentTypeInfo* componentInfo_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

}  // namespace engine::assets
