/*
 * Keeps two process-wide indexes of type descriptions, one by registered name and one by C++ type,
 * behind a single reader-writer lock. Name fills both together or neither, and the lookups share
 * the lock. The indexes hold plain pointers, so a registered TypeInfo must stay alive and in
 * place.
 */
#include "engine/assets/Registry.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine::assets {
namespace {

struct Names {
    std::shared_mutex mutex;
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
};

Names& Table() {
    // Built on first use, so registrations at namespace scope work whatever order their files are
    // initialized in.
    static Names names;
    return names;
}

}  // namespace

void Registry::Name(TypeInfo& info, std::string name) {
    auto& t = Table();
    std::unique_lock lock(t.mutex);
    if (auto it = t.byName.find(name); it != t.byName.end()) {
        if (it->second != &info)
            Log::Error("Type name '" + name + "' is already registered for " + engine::detail::DemangledName(it->second->type().name()) +
                       "; not registering it again");
        return;
    }
    if (auto it = t.byType.find(info.type()); it != t.byType.end()) {
        Log::Error("Type " + info.name() + " is already registered; not registering it again as '" + name + "'");
        return;
    }
    // Set only after both checks pass, so a refused registration leaves the description as it was.
    info.name_ = name;
    if (info.componentInfo_) info.componentInfo_->name = name;
    t.byName.emplace(std::move(name), &info);
    t.byType.emplace(info.type(), &info);
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& t = Table();
    std::shared_lock lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* Registry::FindType(std::type_index type) {
    auto& t = Table();
    std::shared_lock lock(t.mutex);
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() {
    auto& t = Table();
    std::shared_lock lock(t.mutex);
    std::vector<const TypeInfo*> out;
    out.reserve(t.byName.size());
    for (auto& [name, info] : t.byName) out.push_back(info);
    return out;
}

}  // namespace engine::assets
