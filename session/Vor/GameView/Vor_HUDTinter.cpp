/*
 * Recolours one widget when SetTint is called, using the component's own widget if none is set,
 * and stays listed with the tint manager from Start to OnDestroy.
 */
#include "session/Vor/GameView/Vor_HUDTinter.h"

#include "session/Vor/GameView/Vor_TintManager.h"

void Vor_HUDTinter::SetTint(const engine::Color& value) {
    const float dr = value.r - _tint.r, dg = value.g - _tint.g, db = value.b - _tint.b, da = value.a - _tint.a;
    // One channel off by 1/255 gives about 1.5e-5, far over the limit, so it counts as a new
    // colour.
    if (dr * dr + dg * dg + db * db + da * da < kSameColorSquared) return;
    if (engine::ui::UIWidget* w = _widgetToTint.get()) w->setColor(value);
    _tint = value;
}

void Vor_HUDTinter::Awake() {
    if (!_widgetToTint) _widgetToTint = GetComponent<engine::ui::UIWidget>();
}

void Vor_HUDTinter::Start() { Vor_TintManager::AddItem(this); }

void Vor_HUDTinter::OnDestroy() { Vor_TintManager::RemoveItem(this); }
