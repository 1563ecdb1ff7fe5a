#pragma once
// AlertControllerButton: on each button of the alert template, gives the button the sprites of its
// style (default, cancel, destructive); the cancel and destructive sets fall back to the default
// set when absent. Main thread.

#include <string>

#include "engine/core/Behaviour.h"
#include "services/interface/UserInterface/Alerts/AlertController.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace VelmoraNet::UserInterface {

class AlertControllerButton final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "AlertControllerButton";

    /// Sprite names of the button's sheet.
    struct SpriteState {
        static void Describe(engine::assets::TypeBuilder<SpriteState>& t);
        std::string highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
    };
    struct FullSpriteState {
        static void Describe(engine::assets::TypeBuilder<FullSpriteState>& t);
        std::string idle;  ///< the image's sprite at rest
        SpriteState spriteState;
    };

    static void Describe(engine::assets::TypeBuilder<AlertControllerButton>& t);

    AlertController::ButtonStyle Style() const { return _style; }
    void SetStyle(AlertController::ButtonStyle style);
    /// Puts the current style's sprites on the button.
    void Refresh();

    /// A set without an idle sprite is absent.
    FullSpriteState defaultSprites, cancelSprites, destructiveSprites;

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }

private:
    AlertController::ButtonStyle _style = AlertController::ButtonStyle::Default;
    engine::ui::UIButton* _button = nullptr;
};

}  // namespace VelmoraNet::UserInterface
