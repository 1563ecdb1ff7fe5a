/*
 * Forwards a component's questions about its owner to the game object, and answers null, false or
 * an empty text while it has none. Also turns C++ type names into readable ones.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
std::string DemangledName(const char* mangled) {
    int status = 0;
    char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : mangled;
    // The demangler allocates with malloc, so the buffer is ours to free; after a failure it is
    // null, which free accepts.
    std::free(name);
    return out;
}
}  // namespace detail

// The owner and the awoken and destroying flags are not copied: a copy starts detached.
Component::Component(const Component& other) : Object(other), type_(other.type_) {}
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

const std::string& Component::tag() const {
    static const std::string kNone;
    return gameObject_ ? gameObject_->tag() : kNone;
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

const std::string& Component::TypeName() const {
    static const std::string kUnknown = "Component";
    return type_ ? type_->name : kUnknown;
}

}  // namespace engine
