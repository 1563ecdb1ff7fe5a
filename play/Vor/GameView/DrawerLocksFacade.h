#pragma once
// Stands for the lock flags of the monster and item drawers (Vor_MenuViewManager<T>::IsLocked)
// until the drawers land; they will own the flags, and this file goes.

namespace Qor::Vor {

struct DrawerLocksFacade {
    inline static bool MonsterDrawerLocked = false;
    inline static bool ItemDrawerLocked = false;
};

}  // namespace Qor::Vor
