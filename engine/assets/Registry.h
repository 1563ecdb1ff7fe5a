#pragma once
// The registry of named types: components, data assets, structs and other described objects
// (state-machine actions). Files name types by their registered name.
//
//   engine::assets::Register<Door>("Door");                       // once, at start-up
//   inline const engine::assets::Registration<Door> kDoor{"Door"};  // or at namespace scope
//
// A namespace-scope registration runs only when its file is linked into the program: types that
// only files refer to belong in a module's explicit "register my types" function.
// Registration happens on the main thread before content loads; lookups are thread-safe.

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/TypeBuilder.h"

namespace engine::assets {

class Registry {
public:
    /// Registers T under `name`, described by T::Describe when it has one. Registering it again
    /// under the same name does nothing; a name taken by another type, or a second name for the
    /// same type, is logged as an error and ignored.
    template <class T>
    static const TypeInfo& Register(std::string name) {
        TypeInfo& info = detail::InfoSlot<T>();
        Name(info, std::move(name));
        return info;
    }

    /// The type registered under `name`; null when none is.
    static const TypeInfo* Find(std::string_view name);
    /// The registered type whose C++ type is `type`; null when it is not registered.
    static const TypeInfo* FindType(std::type_index type);
    /// The description of T (registered or not).
    template <class T>
    static const TypeInfo& Of() {
        return detail::InfoSlot<T>();
    }
    /// Every registered type, by name.
    static std::vector<const TypeInfo*> All();

private:
    static void Name(TypeInfo& info, std::string name);
};

template <class T>
const TypeInfo& Register(std::string name) {
    return Registry::Register<T>(std::move(name));
}

/// Registers T when the program starts (see the note above on linking).
template <class T>
struct Registration {
    explicit Registration(std::string name) { Registry::Register<T>(std::move(name)); }
};

}  // namespace engine::assets
