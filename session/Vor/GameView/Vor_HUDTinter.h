#pragma once
// Vor_HUDTinter: one HUD widget that takes the colour of the phase. It registers with the tint
// manager on its first frame.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIWidget.h"

class Vor_HUDTinter : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<Vor_HUDTinter>& t) {
        t.Field("_widgetToTint", &Vor_HUDTinter::_widgetToTint).Field("_tint", &Vor_HUDTinter::_tint);
    }

    /// Colours closer than this (squared, over the four channels) count as the same: the float
    /// just below 1e-10.
    static constexpr float kSameColorSquared = 9.9999994e-11f;

    const engine::Color& Tint() const { return _tint; }
    /// Gives the widget (when set) the colour and keeps it, unless it is the current one.
    void SetTint(const engine::Color& value);

    engine::Ref<engine::ui::UIWidget> _widgetToTint;
    engine::Color _tint{0.0f, 1.0f, 0.0f, 1.0f};

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
