/*
 * Draws one dial and takes the presses on it. Initialize sets the skin, angle and symbol sprites
 * from Orientation and SymbolOrder, so both must be filled in first. A press that counts raises
 * ClickedPiece; a turn comes in separately through SetRotation, whose tweening flag blocks further
 * presses until the turn is done.
 */
#include "puzzles/RotatePuzzle/RotatePuzzleDial.h"

#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "framework/Common/Audio/AudioController.h"
#include "puzzles/Common/PuzzleTurn.h"

namespace Qor::Vor {

namespace ui = engine::ui;
using Qor::Common::AudioController;
using Qor::Common::SoundID;

void RotatePuzzleDial::Initialize(int puzzleSkin) {
    _puzzleSkin = puzzleSkin;
    SetRotation(Orientation, true);
    const bool metal = puzzleSkin == kMetal;
    if (metal && DialTexture)
        if (engine::Texture* alt = AltSkinTexture.Get()) DialTexture->setMainTexture(alt->shared_from_this());
    const std::string prefix = metal ? "Rotate_Metal_" : "Rotate_Stone_";
    for (std::size_t i = 0; i < Symbols.size(); ++i) {
        ui::UISprite* sprite = Symbols[i].get();
        if (!sprite) continue;
        // A sector without an entry in SymbolOrder counts as hidden. A hidden ring sector uses the
        // sprite numbered -1, such as Rotate_Stone_-1, while a hidden centre sector uses the one
        // ending in Center.
        const int symbol = i < SymbolOrder.size() ? SymbolOrder[i] : -1;
        const bool hidden = symbol < 0;
        sprite->setSpriteName(prefix +
                              (hidden && isCenterDial ? std::string("Center") : std::to_string(symbol)));
        sprite->SetDimensions(hidden ? 52.0f : 38.0f, hidden ? 98.0f : 72.0f);
    }
}

// The result is 360 minus the orientation, give or take a full turn. From 300 the texture stands
// at 60, so home is 0; from 60 it stands at 300, so home is 360.
float RotatePuzzleDial::TargetAngle(int orientation, int current) {
    switch (orientation) {
        case 0:
            return current == 300 ? 0.0f : 360.0f;
        case 60:
            return current == 120 ? 300.0f : -60.0f;
        case 120:
            return 240.0f;
        case 180:
            return 180.0f;
        case 240:
            return 120.0f;
        case 300:
            return 60.0f;
        default:
            return 0.0f;
    }
}

void RotatePuzzleDial::SetRotation(int orientation, bool skipAnim) {
    // Needs the old Orientation to choose the direction, so the field is replaced only at the end.
    const float angle = TargetAngle(orientation, Orientation);
    const bool turning = TurnTo(DialTexture ? DialTexture->transform() : nullptr, TweenRot.get(), angle,
                                skipAnim || !DialTexture, [this] { DoneTweening(); });
    if (turning) {
        _isTweening = true;
        AudioController::PlaySound(_puzzleSkin == kMetal ? SoundID::Puzzles_MetalRotate
                                                         : SoundID::Puzzles_StoneRotate);
    }
    Orientation = orientation;
}

void RotatePuzzleDial::HighlightPiece(const engine::Color& color) {
    if (DialTexture) DialTexture->setColor(color);
}

ui::EventFilter RotatePuzzleDial::OnPress(const ui::PressEvent& e) {
    if (!e.isDown) {
        if (e.pointer.id == mTouchID) mPressed = false;
        return ui::EventFilter::Stop;
    }
    // Dials are discs inside square hit areas: a press off this disc belongs to the dial around it.
    if (const auto* rect = GetComponent<ui::UIRect>()) {
        const glm::vec3 local =
            transform()->InverseTransformPoint(ui::UIRoot::ScreenToWorld(e.pointer.position));
        if (glm::length(glm::vec2(local)) > rect->rect().width * 0.5f) return ui::EventFilter::Pass;
    }
    const float timeScale = engine::Time::timeScale();
    // Stopped rather than passed on, so a press on a turning dial does not pick the ring around
    // it.
    if ((timeScale < 0.01f && timeScale != 0.0f) || !isActiveAndEnabled() || _isTweening)
        return ui::EventFilter::Stop;
    ClickedPiece.Invoke(this);
    mTouchID = e.pointer.id;
    mPressed = true;
    return ui::EventFilter::Stop;
}

}  // namespace Qor::Vor
