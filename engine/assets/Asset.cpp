#include "engine/assets/Asset.h"

#include "engine/assets/detail/Internal.h"

namespace engine::assets::detail {

void AddUser(AssetEntry& entry) { entry.users.fetch_add(1, std::memory_order_relaxed); }

void DropUser(const std::shared_ptr<AssetEntry>& entry, bool release) {
    if (entry->users.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (!entry->cached.load(std::memory_order_acquire)) {
        // Copies and uncached loads: nobody else can reach them.
        entry->object.reset();
        return;
    }
    if (release) ForgetCached(entry);
}

}  // namespace engine::assets::detail
