#pragma once
// Stands for the monster drawer until it lands: whether it shows, whether an entry is selected,
// its hide and toggle, its lock, its visibility event and its own message view (whose text size
// the HUD sets). The drawer never shows yet.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "play/Vor/GameView/DrawerLocksFacade.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"

class Vor_MonsterMenuViewManager : public engine::Behaviour {
public:
    static bool IsVisible() { return false; }
    static bool HasSelection() { return false; }
    static void Hide() {}
    static void ToggleVisibility() {}
    static bool IsLocked() { return Qor::Vor::DrawerLocksFacade::MonsterDrawerLocked; }

    /// Raised with the new visibility.
    engine::Event<bool> VisibilityChanged;
    /// The drawer's own message pop-up; may be missing.
    engine::Ref<Vor_MessagePopup> MessageView;
    /// Its message view shows.
    virtual bool IsShowingMessage() const { return MessageView && MessageView->IsVisible(); }
};
