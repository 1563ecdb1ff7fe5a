/*
 * Colours the registered HUD tinters by phase: SetTint repaints them together, and OnItemAdded
 * paints a newcomer from the current phase.
 */
#include "session/Vor/GameView/Vor_TintManager.h"

#include "session/GameController.h"

void Vor_TintManager::SetTint(bool investigatorPhase) {
    Vor_TintManager* m = Live();
    if (!m) return;
    const engine::Color color = investigatorPhase ? m->InvestigatorHUDColor : m->MythosHUDColor;
    // Entries whose tinter is gone are skipped.
    for (auto& tinter : m->_allItems)
        if (Vor_HUDTinter* t = tinter.get()) t->SetTint(color);
}

void Vor_TintManager::OnItemAdded(Vor_HUDTinter* item) {
    if (!item) return;
    item->SetTint(GameController::CurrentPhase() == GamePhase::Mythos ? MythosHUDColor : InvestigatorHUDColor);
}
