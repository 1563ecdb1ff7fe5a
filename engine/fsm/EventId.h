#pragma once
// Machine events are names ("NEXT", "NODE CLICKED"), interned once into small ids so that sending
// one and matching transitions compare integers. The table is shared by every machine and only
// grows; an event is known once a machine, an action or code has named it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fsm {

class EventId {
public:
    /// Unset: sending it sends nothing.
    constexpr EventId() = default;

    /// The event of that name, added to the table when new.
    static EventId Get(std::string_view name);
    /// The event of that name when it is known; nullopt otherwise (nothing is added).
    static std::optional<EventId> Find(std::string_view name);
    /// "FINISHED": taken by a state whose actions have all finished.
    static EventId Finished();

    bool IsSet() const { return value_ != kUnset; }
    explicit operator bool() const { return IsSet(); }
    /// The event's name; "" when unset.
    const std::string& name() const;
    std::uint32_t value() const { return value_; }

    bool operator==(const EventId&) const = default;

private:
    static constexpr std::uint32_t kUnset = UINT32_MAX;
    explicit constexpr EventId(std::uint32_t v) : value_(v) {}
    std::uint32_t value_ = kUnset;
};

}  // namespace engine::fsm
