#pragma once
// CounterSubscription: a change handler on one of the session counters, owned by an action.
// Dropping it or destroying it takes the handler off the counter, so a change never calls into
// an action that is gone or whose state was left. A copy (a copied machine) listens to nothing.

#include <functional>
#include <optional>

#include "play/GraphActions/Common/ConditionFactory.h"

class CounterSubscription {
public:
    CounterSubscription() = default;
    CounterSubscription(const CounterSubscription&) {}
    CounterSubscription& operator=(const CounterSubscription&) = delete;
    ~CounterSubscription() { Drop(); }

    /// Listens to the change event of `target`'s counter in place of any earlier one; false (and
    /// no handler) for a quantity without one (the player count, the activating monsters).
    bool Listen(ConditionTarget target, std::function<void()> onChange);
    void Drop();
    bool IsListening() const { return _target.has_value(); }

private:
    void OnChanged(int value);

    std::optional<ConditionTarget> _target;
    std::function<void()> _onChange;
};
