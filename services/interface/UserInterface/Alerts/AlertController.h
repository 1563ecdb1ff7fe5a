#pragma once
// AlertController: the services' alert dialog, made from the interface skin's alert template: an
// optional title, an optional message and up to two buttons, each with a title, a style and an
// action that runs once the dialog has faded out and is destroyed. At most one dialog is shown;
// a second request sets the shown one up again, also one that is fading out after a click: that
// dismissal is then cancelled and its action never runs. Main thread.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Callbacks.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UILabel;
class UIRect;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ResponsivePopUp;

class AlertController final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "AlertController";
    static constexpr std::size_t kMaxActions = 2;

    enum class ButtonStyle { Default = 0, Cancel = 1, Destructive = 2 };

    struct UI {
        static void Describe(engine::assets::TypeBuilder<UI>& t);
        engine::Ref<engine::ui::UIRect> header;  ///< holds the title
        engine::Ref<engine::ui::UILabel> titleLabel;
        engine::Ref<engine::ui::UIRect> content;  ///< holds the message
        engine::Ref<engine::ui::UILabel> messageLabel;
        std::vector<engine::Ref<engine::ui::UIButton>> buttons;
    };
    struct ButtonAction {
        std::string title;
        ButtonStyle style = ButtonStyle::Default;
        std::function<void()> action;  ///< may be empty
    };

    static void Describe(engine::assets::TypeBuilder<AlertController>& t);

    /// Shows the dialog (reusing a shown one, with a Warning) and gives its controller; null when
    /// the interface skin has no alert template (logged).
    static AlertController* InstantiateAlertController(const std::optional<std::string>& title,
                                                       const std::optional<std::string>& message);
    /// Dismisses the shown dialog, if any, without an action.
    static void DismissAlertController();

    /// Adds a button; a third throws std::out_of_range and the dialog keeps its two.
    void AddAction(const std::string& title, ButtonStyle style, std::function<void()> action);
    void Dismiss() { Dismiss(nullptr); }
    /// Fades out, destroys the dialog, then runs `action`.
    void Dismiss(std::function<void()> action);

    engine::ui::UILabel* TitleLabel() const { return _ui.titleLabel.get(); }
    engine::ui::UILabel* MessageLabel() const { return _ui.messageLabel.get(); }
    const std::vector<ButtonAction>& actions() const { return _actions; }
    /// Dismissed and fading out (a new set-up cancels that).
    bool isDismissing() const { return dismissing_; }
    /// Faded out and destroyed at the end of the frame: no longer the shown dialog.
    bool isClosed() const { return closed_; }

    UI _ui;

protected:
    void Awake() override;

private:
    void SetUp(const std::optional<std::string>& title, const std::optional<std::string>& message);
    /// Removes the click listeners this controller added and makes those buttons interactive again.
    void ReleaseButtons();

    engine::Ref<ResponsivePopUp> _responsivePopUp;
    std::vector<ButtonAction> _actions;
    struct Listener {
        engine::Ref<engine::ui::UIButton> button;
        engine::ui::CallbackList<>::Token token = 0;
    };
    std::vector<Listener> listeners_;
    bool dismissing_ = false;
    bool closed_ = false;
};

}  // namespace VelmoraNet::UserInterface
