#pragma once
// Stands for the item drawer until it lands: whether it shows, whether an entry is selected, its
// hide and toggle, its lock and its visibility event. The drawer never shows yet.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "play/Vor/GameView/DrawerLocksFacade.h"

class Vor_ItemMenuViewManager : public engine::Behaviour {
public:
    static bool IsVisible() { return false; }
    static bool HasSelection() { return false; }
    static void Hide() {}
    static void ToggleVisibility() {}
    static bool IsLocked() { return Qor::Vor::DrawerLocksFacade::ItemDrawerLocked; }

    /// Raised with the new visibility.
    engine::Event<bool> VisibilityChanged;
};
