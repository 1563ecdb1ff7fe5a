#pragma once
// The seam through which message inserts reach the item and monster registries. Installed() starts
// with the real registries (Registries()); tests put their own in. An empty operation makes its
// inserts give their placeholder texts ("(Random Item)" and the like).

#include <functional>
#include <optional>
#include <string>

#include "session/Models/ContentEnums.h"

namespace engine {
class GameObject;
}
class Vor_SpawnPoint;

struct PacketRegistries {
    /// The name key of the current item's model; none without a current item.
    std::function<std::optional<std::string>()> MostRecentItemName;
    /// Picks a random valid item by kind and traits and spawns it (it becomes the current item);
    /// the name key of its model, none when no item fits.
    std::function<std::optional<std::string>(ItemFilter, ItemTraits include, ItemTraits exclude)> SpawnRandomItem;
    /// The name key of the most recent monster; none without one.
    std::function<std::optional<std::string>()> MostRecentMonsterName;
    /// Picks a random available monster by traits and spawns it on the point (a random one when
    /// null); the name key of its model and, in `spawned`, its object. None when no monster fits.
    std::function<std::optional<std::string>(Vor_SpawnPoint* point, MonsterTraits include, MonsterTraits exclude,
                                             engine::GameObject** spawned)>
        SpawnRandomMonster;

    /// The operations of the monster and item registries.
    static PacketRegistries Registries();
    /// The operations the inserts use; the registries' until replaced.
    static PacketRegistries& Installed();
};
