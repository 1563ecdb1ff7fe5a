#pragma once
// Toaster: one toast, a small notice with a title and a message (or any custom content) and an
// optional close button. The ToasterController places, stacks and slides it; dismissing it fades
// it out through the panel on its root (its opacity group). Main thread.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "services/interface/UserInterface/RootServices.h"

namespace engine::assets {
template <class T>
class TypeBuilder;
}
namespace engine::ui {
class UIButton;
class UILabel;
class UIPanel;
class UIRect;
}  // namespace engine::ui

namespace VelmoraNet::UserInterface {

class ResponsiveFont;

class Toaster final : public engine::Behaviour {
public:
    static constexpr const char* _kModuleName = "Toaster";

    enum class ContentType { Message = 0, Custom = 1 };
    struct DisplayModeDefaultSize {
        static void Describe(engine::assets::TypeBuilder<DisplayModeDefaultSize>& t);
        DisplayMode displayMode = DisplayMode::Unknown;
        glm::vec2 defaultSize{0.0f};
    };

    static void Describe(engine::assets::TypeBuilder<Toaster>& t);

    /// An empty title or message hides its label.
    void Init(const std::string& title, const std::string& message, bool showCloseButton, bool adaptSizeToContent);
    /// Moves `customContent` under the custom-content container (keeping its local layout).
    void Init(engine::ui::UIRect* customContent, bool showCloseButton);
    /// ToasterController::DismissToaster(this); the close button does the same.
    void Dismiss();
    /// The size it wants now: the display mode's default size, or what its content needs.
    glm::vec2 ComputePreferredSize();
    /// Fades the opacity group from 1 to 0 over fadeDuration, then calls `completion`; without a
    /// group (a Warning through the tester) the completion is called at once.
    void FadeOut(std::function<void()> completion);
    /// The message label's ResponsiveFont, or null.
    ResponsiveFont* responsiveFont();
    /// Bound in the template to a tap on the content.
    void OnContentClicked() { OnToasterClicked.Invoke(this); }

    ContentType contentType() const { return _contentType; }
    const std::string& message() const { return _message; }

    engine::Event<Toaster*> OnToasterClicked;
    engine::Event<Toaster*> OnToasterRequiresDimensionUpdate;
    engine::Event<Toaster*> OnToasterWillBeRemoved;

    // Settings (template values).
    engine::Ref<engine::ui::UILabel> _titleLabel, _messageLabel;
    engine::Ref<engine::ui::UIButton> _closeButton;
    engine::Ref<engine::ui::UIRect> _customContentContainer;
    glm::vec2 _defaultSize{320.0f, 96.0f};
    float fadeDuration = 0.15f;  ///< seconds
    std::vector<DisplayModeDefaultSize> _displayModeDefaultSizes;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FontResized() { OnToasterRequiresDimensionUpdate.Invoke(this); }
    static engine::Routine CoroutineFadeOut(engine::Ref<engine::ui::UIPanel> group, float duration,
                                            std::function<void()> completion);

    std::unordered_map<DisplayMode, glm::vec2> _displayModeToDefaultSize;
    ContentType _contentType = ContentType::Message;
    bool _adaptSizeToContent = false;
    std::string _message;
    engine::Ref<engine::ui::UIRect> _customContent;
    glm::vec2 _customContentReferenceSize{0.0f};
    engine::Ref<ResponsiveFont> _responsiveFont;
    bool _responsiveFontLooked = false;
};

}  // namespace VelmoraNet::UserInterface
