#pragma once
// RotatePuzzleDial: one dial of the rotate puzzle: a turning texture with six symbols, one a
// sector. Dials nest from the outer ring in to the centre; a press outside a dial's own disc
// goes on to the dial around it.

#include <vector>

#include "engine/assets/ResourceRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Events.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UISprite.h"

namespace Qor::Vor {

class RotatePuzzleDial : public engine::Behaviour, public engine::ui::UIEventHandler {
public:
    static void Describe(engine::assets::TypeBuilder<RotatePuzzleDial>& t) {
        t.Field("Symbols", &RotatePuzzleDial::Symbols)
            .Field("AltSkinTexture", &RotatePuzzleDial::AltSkinTexture)
            .Field("DialTexture", &RotatePuzzleDial::DialTexture)
            .Field("TweenRot", &RotatePuzzleDial::TweenRot)
            .Field("isCenterDial", &RotatePuzzleDial::isCenterDial);
    }

    /// Skin values of the record (Stone 0, Metal 1).
    static constexpr int kMetal = 1;

    engine::Event<RotatePuzzleDial*> ClickedPiece;
    int Index = 0;
    /// The six symbol sprites, by sector.
    std::vector<engine::Ref<engine::ui::UISprite>> Symbols;
    std::vector<int> SymbolOrder;
    engine::assets::ResourceRef<engine::Texture> AltSkinTexture;
    engine::Ref<engine::ui::UITexture> DialTexture;
    engine::Ref<engine::ui::TweenRotation> TweenRot;
    /// Degrees from home.
    int Orientation = 0;
    bool isCenterDial = false;

    void Initialize(int puzzleSkin);
    /// Turns the texture to show `orientation` (at once with `skipAnim`), the short way.
    void SetRotation(int orientation, bool skipAnim);
    void ClearHighlight() { HighlightPiece(engine::Color::white()); }
    void HighlightPiece(const engine::Color& color);
    int GetPieceData() const { return Orientation; }
    bool IsTweening() const { return _isTweening; }
    void DoneTweening() { _isTweening = false; }

    /// The texture's angle for an orientation, reached from the current one by one 60-degree step.
    static float TargetAngle(int orientation, int current);

    bool Handles(engine::ui::UIEventType type) const override {
        return type == engine::ui::UIEventType::Press;
    }

protected:
    engine::ui::EventFilter OnPress(const engine::ui::PressEvent& e) override;

private:
    bool _isTweening = false;
    int _puzzleSkin = 0;
    int mTouchID = 0;
    bool mPressed = false;
};

}  // namespace Qor::Vor
