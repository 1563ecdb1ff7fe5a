#pragma once
// PersistentEvent<Args...>: an event whose listeners come from the file, as a list of bindings to
// registered methods of components in the same file, plus listeners added in code:
//
//   "onOpened": [{"object": "Hall/Lamp", "component": "Lamp", "method": "TurnOn"}]
//
// A bound method takes no parameters or exactly Args; only methods registered with
// TypeBuilder::Method can be bound. Invoke calls the bindings in file order, then the code listeners.
// Copies (Instantiate) keep the bindings, pointed at the copies, but not the code listeners.

#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/assets/ValueTraits.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::assets {

/// One binding read from a file. An entry that could not be read has no type and is never called.
struct EventBinding {
    std::string objectPath;              ///< as written in the file
    const TypeInfo* type = nullptr;      ///< the component type named
    const MethodInfo* method = nullptr;  ///< the registered method
    Ref<Component> target;               ///< the component, once resolved; null when gone
};

namespace detail {
/// Reads a list of bindings for an event with parameters `args` (decayed types).
void ReadEventBindings(ReadContext& ctx, const Json& value, std::vector<EventBinding>& out,
                       const std::vector<std::type_index>& args, std::string_view eventName);
void RemapEventBindings(std::vector<EventBinding>& bindings, const CloneMap& map);
void CallBinding(const EventBinding& binding, const void* const* args);
}  // namespace detail

template <class... Args>
class PersistentEvent {
public:
    using Token = typename Event<Args...>::Token;

    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : bindings_(other.bindings_) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        bindings_ = other.bindings_;
        return *this;
    }

    /// Calls every live binding in order, then the code listeners. Bindings whose component is gone
    /// are skipped.
    void Invoke(Args... args) const {
        const void* packed[sizeof...(Args) + 1] = {static_cast<const void*>(&args)..., nullptr};
        const auto bindings = bindings_;  // a listener may change this event while it fires
        for (const EventBinding& b : bindings) detail::CallBinding(b, packed);
        listeners_.Invoke(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    template <class T, class M>
    void Add(T* target, M method) {
        listeners_.Add(target, method);
    }
    template <class T, class M>
    void Remove(T* target, M method) {
        listeners_.Remove(target, method);
    }
    Token Add(std::function<void(Args...)> fn) { return listeners_.Add(std::move(fn)); }
    void Remove(Token token) { listeners_.Remove(token); }
    /// Removes the code listeners; the file's bindings stay.
    void RemoveAllListeners() { listeners_.Clear(); }

    bool HasListeners() const { return !bindings_.empty() || listeners_.HasListeners(); }
    const std::vector<EventBinding>& bindings() const { return bindings_; }

    /// The decayed parameter types a bound method must take (or none).
    static const std::vector<std::type_index>& ParameterTypes() {
        static const std::vector<std::type_index> types = {std::type_index(typeid(std::decay_t<Args>))...};
        return types;
    }

private:
    friend struct ValueTraits<PersistentEvent>;
    std::vector<EventBinding> bindings_;
    Event<Args...> listeners_;
};

template <class... Args>
struct ValueTraits<PersistentEvent<Args...>> {
    static std::string Name() { return "event binding list"; }
    static void Read(ReadContext& ctx, const Json& value, PersistentEvent<Args...>& out) {
        detail::ReadEventBindings(ctx, value, out.bindings_, PersistentEvent<Args...>::ParameterTypes(), Name());
    }
    static void Remap(PersistentEvent<Args...>& event, const CloneMap& map) {
        detail::RemapEventBindings(event.bindings_, map);
    }
};

}  // namespace engine::assets
