#pragma once
// Components: the pieces of behaviour and data attached to a game object, in the order added.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Transform;

/// Original -> copy, for every object and component of an instantiated tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

namespace detail {
class Lifecycle;

struct ComponentTypeInfo {
    std::string name;  ///< the demangled C++ name until the component registry names the type
    /// Copies a component of this type (nullptr when the type cannot be copied).
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    /// Set by the component registry: points described reference fields of a copy that refer into
    /// the copied tree at the copies. Runs before OnCloned.
    void (*remapReferences)(Component&, const CloneMap&) = nullptr;
};

std::string DemangledName(const char* mangled);

/// One per component type; the registry may rename it and set its remap hook at registration.
template <class T>
ComponentTypeInfo& TypeInfoOf() {
    static ComponentTypeInfo info = [] {
        ComponentTypeInfo i;
        i.name = DemangledName(typeid(T).name());
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            i.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        return i;
    }();
    return info;
}
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    /// The registered (or demangled C++) name of this component's type.
    const std::string& TypeName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    /// At creation, or at the first activation of an object created inactive.
    virtual void Awake() {}
    /// Before the component is freed; only for components that were awoken.
    virtual void OnDestroy() {}
    /// After Instantiate copied this component: remap references into the copied tree.
    virtual void OnCloned(const CloneMap& /*map*/) {}

private:
    friend class GameObject;
    friend class detail::Lifecycle;
    GameObject* gameObject_ = nullptr;
    const detail::ComponentTypeInfo* type_ = nullptr;
    bool awoken_ = false;
    bool destroying_ = false;
};

}  // namespace engine
