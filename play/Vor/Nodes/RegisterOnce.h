#pragma once
// The rule the monster and item registries share: a node is registered once. Manager<T>::AddItem
// appends before it calls the hook; the hook drops the entry again when the node was there already.

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace RegisterOnce {

/// Called first in OnItemAdded: true (and the new last entry removed) when `item` was registered
/// before, so the hook does nothing more.
template <class T>
bool DropRepeated(std::vector<engine::Ref<T>>& items, const T* item) {
    if (items.empty() || items.back().get() != item) return false;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].get() == item) {
            items.pop_back();
            return true;
        }
    }
    return false;
}

}  // namespace RegisterOnce
