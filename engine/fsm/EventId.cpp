/*
 * Interns event names into consecutive integer ids. An id is the position of its name in a deque,
 * and a map from name to id finds it again. Both live in one function-local static table, whose
 * mutex is held during each lookup and insertion.
 */
#include "engine/fsm/EventId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine::fsm {
namespace {

// Names are kept in a deque so references handed out by name() stay valid as the table grows.
struct EventTable {
    std::mutex mutex;
    std::deque<std::string> names;
    std::unordered_map<std::string_view, std::uint32_t> ids;
};

EventTable& Table() {
    static EventTable table;
    return table;
}

}  // namespace

EventId EventId::Get(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end()) return EventId(it->second);
    const auto id = static_cast<std::uint32_t>(t.names.size());
    const std::string& stored = t.names.emplace_back(name);
    // The map key is a view, so it has to point at the stored copy; a view of the caller's `name`
    // could dangle once the call returns.
    t.ids.emplace(stored, id);
    return EventId(id);
}

std::optional<EventId> EventId::Find(std::string_view name) {
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    if (auto it = t.ids.find(name); it != t.ids.end()) return EventId(it->second);
    return std::nullopt;
}

EventId EventId::Finished() {
    static const EventId finished = Get("FINISHED");
    return finished;
}

const std::string& EventId::name() const {
    static const std::string kNone;
    if (!IsSet()) return kNone;
    auto& t = Table();
    std::lock_guard lock(t.mutex);
    return value_ < t.names.size() ? t.names[value_] : kNone;
}

}  // namespace engine::fsm
