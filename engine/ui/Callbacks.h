#pragma once
// CallbackList<Args...>: the click, change and finished lists of the toolkit's components. It
// holds bindings read from scene files (registered methods of components, as PersistentEvent
// reads them) and callbacks added in code, each optionally one-shot. Unlike an engine::Event the
// owner can empty it entirely, file bindings included, and replace it with a single callback.
//
//   button->onClick.Add(this, &Menu::OnPlay);         // (object, method): removable, compares equal
//   tween->onFinished.Add([] { ... }, CallOnce::Yes);  // removed before it is called
//
// Invoke calls the file bindings in order, then the code callbacks in the order added, on a
// snapshot: callbacks may change the list while it runs. Callbacks of destroyed objects are skipped.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/assets/PersistentEvent.h"
#include "engine/core/detail/LifeToken.h"

namespace engine::ui {

enum class CallOnce { No, Yes };

template <class... Args>
class CallbackList {
public:
    using Token = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    CallbackList() = default;
    /// Copies keep the file bindings (pointed at the copies by Instantiate), not the code callbacks.
    CallbackList(const CallbackList& other) : bindings_(other.bindings_) {}
    CallbackList& operator=(const CallbackList& other) {
        bindings_ = other.bindings_;
        entries_.clear();
        return *this;
    }

    Token Add(Fn fn, CallOnce once = CallOnce::No) {
        Entry e;
        e.token = ++nextToken_;
        e.fn = std::move(fn);
        e.once = once == CallOnce::Yes;
        entries_.push_back(std::move(e));
        return entries_.back().token;
    }
    /// A callback bound to an object and a member function (taking Args, or nothing).
    template <class T, class M>
    Token Add(T* target, M method, CallOnce once = CallOnce::No) {
        Entry e;
        e.token = ++nextToken_;
        e.target = target;
        static_assert(sizeof(M) <= sizeof(e.method), "member function pointer too large");
        std::memcpy(e.method, &method, sizeof(M));
        e.methodSize = sizeof(M);
        if constexpr (std::is_base_of_v<Object, T>) e.life = engine::detail::LifeOf(target);
        if constexpr (std::is_invocable_v<M, T*, Args...>) {
            e.fn = [target, method](Args... args) { (target->*method)(args...); };
        } else {
            e.fn = [target, method](Args...) { (target->*method)(); };
        }
        e.once = once == CallOnce::Yes;
        entries_.push_back(std::move(e));
        return entries_.back().token;
    }
    /// Removes the callbacks bound to this (object, method) pair.
    template <class T, class M>
    void Remove(T* target, M method) {
        std::erase_if(entries_, [&](const Entry& e) {
            return e.target == target && e.methodSize == sizeof(M) && std::memcmp(e.method, &method, sizeof(M)) == 0;
        });
    }
    void Remove(Token token) {
        std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
    }
    template <class T, class M>
    bool Contains(T* target, M method) const {
        for (const Entry& e : entries_)
            if (e.target == target && e.methodSize == sizeof(M) && std::memcmp(e.method, &method, sizeof(M)) == 0)
                return true;
        return false;
    }
    /// Makes `fn` the only callback (file bindings dropped).
    Token Set(Fn fn) {
        Clear();
        return Add(std::move(fn));
    }
    /// Empties the list, file bindings included.
    void Clear() {
        bindings_.clear();
        entries_.clear();
    }

    /// Whether anything would be called: a bound target that is alive, or a code callback.
    bool HasValid() const {
        for (const assets::EventBinding& b : bindings_)
            if (b.target && b.method) return true;
        for (const Entry& e : entries_)
            if (!e.life || e.life->alive) return true;
        return false;
    }
    bool empty() const { return bindings_.empty() && entries_.empty(); }
    std::size_t size() const { return bindings_.size() + entries_.size(); }

    void Invoke(Args... args) {
        if (!bindings_.empty()) {
            const void* packed[sizeof...(Args) + 1] = {static_cast<const void*>(&args)..., nullptr};
            const auto bindings = bindings_;
            for (const assets::EventBinding& b : bindings) assets::detail::CallBinding(b, packed);
        }
        if (entries_.empty()) return;
        // One-shot callbacks leave the list before anything runs, so a callback that re-adds
        // itself is kept for the next time.
        auto snapshot = entries_;
        std::erase_if(entries_, [](const Entry& e) { return e.once; });
        for (const Entry& e : snapshot) {
            if (e.life && !e.life->alive) continue;
            e.fn(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    template <class T>
    friend struct assets::ValueTraits;

    struct Entry {
        Token token = 0;
        Fn fn;
        const void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[16] = {};
        std::size_t methodSize = 0;
        std::shared_ptr<engine::detail::LifeToken> life;
        bool once = false;
    };

    std::vector<assets::EventBinding> bindings_;
    std::vector<Entry> entries_;
    Token nextToken_ = 0;
};

}  // namespace engine::ui

namespace engine::assets {

/// In files, a callback list is a list of bindings, as for PersistentEvent.
template <class... Args>
struct ValueTraits<ui::CallbackList<Args...>> {
    static std::string Name() { return "callback list"; }
    static void Read(ReadContext& ctx, const Json& value, ui::CallbackList<Args...>& out) {
        static const std::vector<std::type_index> types = {std::type_index(typeid(std::decay_t<Args>))...};
        detail::ReadEventBindings(ctx, value, out.bindings_, types, Name());
    }
    static void Remap(ui::CallbackList<Args...>& list, const CloneMap& map) {
        detail::RemapEventBindings(list.bindings_, map);
    }
};

}  // namespace engine::assets
