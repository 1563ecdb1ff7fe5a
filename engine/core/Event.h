#pragma once
// engine::Event<Args...>: a multicast delegate. A handler bound to (object, member function)
// equals another bound to the same pair, so "remove, then add" never subscribes twice.
// Firing works on a snapshot of the listeners; listeners whose engine object died are skipped.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/detail/LifeToken.h"

namespace engine {

class Object;

template <class... Args>
class Event {
public:
    using Token = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    /// Adds a member-function handler; adding the same (object, method) pair again adds a second call,
    /// as delegates do, so callers remove first when they want one subscription.
    template <class T, class M>
    void Add(T* target, M method) {
        Listener l;
        l.target = target;
        static_assert(sizeof(M) <= sizeof(l.method), "member function pointer too large");
        std::memcpy(l.method, &method, sizeof(M));
        l.methodSize = sizeof(M);
        if constexpr (std::is_base_of_v<Object, T>) l.life = detail::LifeOf(target);
        l.fn = [target, method](Args... args) { (target->*method)(args...); };
        Mutable().push_back(std::move(l));
    }

    /// Removes the last handler bound to this (object, method) pair; nothing when none is.
    template <class T, class M>
    void Remove(T* target, M method) {
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->target == target && it->methodSize == sizeof(M) &&
                std::memcmp(it->method, &method, sizeof(M)) == 0) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    /// Adds a free handler; keep the token to remove it.
    Token Add(Handler fn) {
        Listener l;
        l.token = ++nextToken_;
        l.fn = std::move(fn);
        Mutable().push_back(std::move(l));
        return l.token;
    }

    void Remove(Token token) {
        if (token == 0) return;
        auto& list = Mutable();
        std::erase_if(list, [token](const Listener& l) { return l.token == token; });
    }

    void Clear() { listeners_.reset(); }
    bool HasListeners() const { return listeners_ && !listeners_->empty(); }
    std::size_t ListenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const {
        if (!listeners_) return;
        auto snapshot = listeners_;  // changes while firing copy the list instead of touching this one
        for (const Listener& l : *snapshot) {
            if (l.life && !l.life->alive) continue;
            l.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Listener {
        const void* target = nullptr;
        alignas(std::max_align_t) unsigned char method[16] = {};
        std::size_t methodSize = 0;
        Token token = 0;
        std::shared_ptr<detail::LifeToken> life;
        Handler fn;
    };

    std::vector<Listener>& Mutable() {
        if (!listeners_) {
            listeners_ = std::make_shared<std::vector<Listener>>();
        } else if (listeners_.use_count() > 1) {
            listeners_ = std::make_shared<std::vector<Listener>>(*listeners_);
        }
        return *listeners_;
    }

    std::shared_ptr<std::vector<Listener>> listeners_;
    Token nextToken_ = 0;
};

}  // namespace engine
