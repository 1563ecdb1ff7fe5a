/*
 * Dresses an alert button in the sprites of its style. Awake finds the button and fills absent
 * sets, SetStyle records a style, and Refresh copies the matching set to the image and to the
 * button's state sprites. Refresh does nothing until the button is found, but the recorded style
 * is kept and applied by a later Refresh, such as the one on enable.
 */
#include "services/interface/UserInterface/Alerts/AlertControllerButton.h"

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "services/foundation/Foundation/VelmLogger.h"

namespace VelmoraNet::UserInterface {

void AlertControllerButton::SpriteState::Describe(engine::assets::TypeBuilder<SpriteState>& t) {
    t.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
}

void AlertControllerButton::FullSpriteState::Describe(engine::assets::TypeBuilder<FullSpriteState>& t) {
    t.Field("idle", &FullSpriteState::idle).Field("spriteState", &FullSpriteState::spriteState);
}

void AlertControllerButton::Describe(engine::assets::TypeBuilder<AlertControllerButton>& t) {
    t.Field("defaultSprites", &AlertControllerButton::defaultSprites)
        .Field("cancelSprites", &AlertControllerButton::cancelSprites)
        .Field("destructiveSprites", &AlertControllerButton::destructiveSprites);
}

void AlertControllerButton::Awake() {
    _button = GetComponent<engine::ui::UIButton>();
    if (!_button) Foundation::VelmLogger::Error(_kModuleName, std::string_view("Missing Button behavior"));
    // The idle name alone decides: a set with a pressed sprite but no idle one is replaced whole
    // by a copy of the default set. Later changes to defaultSprites do not reach that copy.
    if (cancelSprites.idle.empty()) cancelSprites = defaultSprites;
    if (destructiveSprites.idle.empty()) destructiveSprites = defaultSprites;
}

void AlertControllerButton::SetStyle(AlertController::ButtonStyle style) {
    _style = style;
    Refresh();
}

void AlertControllerButton::Refresh() {
    if (!_button) return;
    const FullSpriteState& set = _style == AlertController::ButtonStyle::Destructive ? destructiveSprites
                                 : _style == AlertController::ButtonStyle::Cancel    ? cancelSprites
                                                                                     : defaultSprites;
    // The image to change is on the tween target if one is assigned, otherwise on the button's own
    // object. With no UISprite there, the button's state sprites below are still set.
    engine::GameObject* target = _button->tweenTarget ? _button->tweenTarget.get() : _button->gameObject();
    if (auto* image = target->GetComponent<engine::ui::UISprite>()) image->setSpriteName(set.idle);
    // The toolkit's button has no selected state: that sprite is kept for templates only.
    _button->normalSprite = set.idle;
    _button->hoverSprite = set.spriteState.highlightedSprite;
    _button->pressedSprite = set.spriteState.pressedSprite;
    _button->disabledSprite = set.spriteState.disabledSprite;
}

}  // namespace VelmoraNet::UserInterface
