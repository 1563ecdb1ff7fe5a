#pragma once
// Vor_TintManager: the registry of the HUD's tinted widgets and the two colours of the phases.
// A widget registered during the Mythos phase takes the Mythos colour, otherwise the Investigator
// one. Static operations do nothing without the manager.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Color.h"
#include "framework/Tools/Manager.h"
#include "session/Vor/GameView/Vor_HUDTinter.h"

class Vor_TintManager : public Manager<Vor_HUDTinter> {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_TintManager>& t) {
        t.Field("InvestigatorHUDColor", &Vor_TintManager::InvestigatorHUDColor)
            .Field("MythosHUDColor", &Vor_TintManager::MythosHUDColor);
    }

    /// Every registered tinter, in registration order, takes the Investigator colour (true) or the
    /// Mythos colour (false).
    static void SetTint(bool investigatorPhase);

    engine::Color InvestigatorHUDColor = engine::Color::white();
    engine::Color MythosHUDColor = engine::Color::white();

protected:
    void OnItemAdded(Vor_HUDTinter* item) override;

private:
    static Vor_TintManager* Live() { return dynamic_cast<Vor_TintManager*>(s_instance.get()); }
};
