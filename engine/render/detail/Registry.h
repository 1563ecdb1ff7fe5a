#pragma once
// The live set of one component type (cameras, renderers, colliders): members join in OnEnable
// and leave in OnDisable, so the set holds exactly the enabled ones on active objects. Removal
// swaps with the last member, so the order is not kept: users sort or break ties by instance id.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

struct RegistrySlot {
    std::size_t index = SIZE_MAX;
    RegistrySlot() = default;
    // A copied component is a new member; it joins on its own OnEnable.
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
};

template <class T>
class Registry {
public:
    static void Add(T* item, RegistrySlot& slot) {
        if (slot.index != SIZE_MAX) return;
        slot.index = Items().size();
        Items().push_back(item);
        Slots().push_back(&slot);
    }
    static void Remove(RegistrySlot& slot) {
        if (slot.index == SIZE_MAX) return;
        auto& items = Items();
        auto& slots = Slots();
        const std::size_t i = slot.index;
        items[i] = items.back();
        slots[i] = slots.back();
        slots[i]->index = i;
        items.pop_back();
        slots.pop_back();
        slot.index = SIZE_MAX;
    }
    /// Do not store: the vector changes as members enable and disable.
    static const std::vector<T*>& items() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static std::vector<RegistrySlot*>& Slots() {
        static std::vector<RegistrySlot*> slots;
        return slots;
    }
};

}  // namespace engine::detail
