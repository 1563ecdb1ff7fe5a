/*
 * Fills, measures and fades one toast. Init chooses message or custom content, and
 * ComputePreferredSize turns that choice into a size on request. The toast does not place itself:
 * a resized font or changed custom content raises OnToasterRequiresDimensionUpdate, and whoever
 * listens asks for the size again. Dismiss goes through the ToasterController, which calls FadeOut
 * back on the toast and destroys it in the completion.
 */
#include "services/interface/UserInterface/Toasts/Toaster.h"

#include <algorithm>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRect.h"
#include "services/foundation/Foundation/VelmTester.h"
#include "services/interface/UserInterface/DisplayModeNames.h"
#include "services/interface/UserInterface/ElementTools.h"
#include "services/interface/UserInterface/ResponsiveFont.h"
#include "services/interface/UserInterface/Toasts/ToasterController.h"

namespace VelmoraNet::UserInterface {

void Toaster::DisplayModeDefaultSize::Describe(engine::assets::TypeBuilder<DisplayModeDefaultSize>& t) {
    t.Field("displayMode", &DisplayModeDefaultSize::displayMode)
        .Field("defaultSize", &DisplayModeDefaultSize::defaultSize);
}

void Toaster::Describe(engine::assets::TypeBuilder<Toaster>& t) {
    t.Field("_titleLabel", &Toaster::_titleLabel)
        .Field("_messageLabel", &Toaster::_messageLabel)
        .Field("_closeButton", &Toaster::_closeButton)
        .Field("_customContentContainer", &Toaster::_customContentContainer)
        .Field("_defaultSize", &Toaster::_defaultSize)
        .Field("fadeDuration", &Toaster::fadeDuration)
        .Field("_displayModeDefaultSizes", &Toaster::_displayModeDefaultSizes)
        .Method("Dismiss", &Toaster::Dismiss)
        .Method("OnContentClicked", &Toaster::OnContentClicked);
}

void Toaster::Awake() {
    _responsiveFontLooked = false;  // a copy looks on its own label
    // A later pair for the same mode replaces an earlier one.
    for (const DisplayModeDefaultSize& pair : _displayModeDefaultSizes)
        _displayModeToDefaultSize[pair.displayMode] = pair.defaultSize;
    _displayModeDefaultSizes.clear();
    if (engine::ui::UIButton* close = _closeButton.get()) close->onClick.Add(this, &Toaster::Dismiss);
}

void Toaster::Start() {
    if (ResponsiveFont* font = responsiveFont()) font->OnFontIsResized.Add(this, &Toaster::FontResized);
}

// Custom content is polled, so a new size is noticed whatever caused it. The size is stored before
// the event because ComputePreferredSize works from the stored value, and so one change raises one
// event.
void Toaster::Update() {
    if (_contentType != ContentType::Custom) return;
    const engine::ui::UIRect* content = _customContent.get();
    if (!content || content->size() == _customContentReferenceSize) return;
    _customContentReferenceSize = content->size();
    OnToasterRequiresDimensionUpdate.Invoke(this);
}

void Toaster::OnDestroy() {
    // Reads the stored reference instead of calling responsiveFont(), so teardown never starts a
    // component lookup.
    if (ResponsiveFont* font = _responsiveFont.get()) font->OnFontIsResized.Remove(this, &Toaster::FontResized);
    OnToasterWillBeRemoved.Invoke(this);
}

void Toaster::Init(const std::string& title, const std::string& message, bool showCloseButton,
                   bool adaptSizeToContent) {
    _message = message;
    _contentType = ContentType::Message;
    _adaptSizeToContent = adaptSizeToContent;
    if (engine::ui::UILabel* l = _titleLabel.get()) {
        SetShown(l, !title.empty());
        if (!title.empty()) l->setText(title);
    }
    if (engine::ui::UILabel* l = _messageLabel.get()) {
        SetShown(l, !message.empty());
        if (!message.empty()) l->setText(message);
    }
    SetShown(_closeButton.get(), showCloseButton);
    SetShown(_customContentContainer.get(), false);
}

void Toaster::Init(engine::ui::UIRect* customContent, bool showCloseButton) {
    _contentType = ContentType::Custom;
    // Custom content always decides the size; the display mode's default size is not used for it.
    _adaptSizeToContent = true;
    SetShown(_titleLabel.get(), false);
    SetShown(_messageLabel.get(), false);
    SetShown(_closeButton.get(), showCloseButton);
    _customContent = customContent;
    if (engine::ui::UIRect* container = _customContentContainer.get()) {
        SetShown(container, true);
        if (customContent) customContent->transform()->SetParent(container->transform(), false);
    }
    // Taking the size now gives the first layout a real value and keeps Update from reporting the
    // initial size as a change.
    if (customContent) _customContentReferenceSize = customContent->size();
}

void Toaster::Dismiss() { ToasterController::DismissToaster(this); }

ResponsiveFont* Toaster::responsiveFont() {
    // The flag records that the lookup was made, so a label without a ResponsiveFont is not
    // searched again on each call.
    if (!_responsiveFontLooked) {
        _responsiveFontLooked = true;
        if (engine::ui::UILabel* l = _messageLabel.get()) _responsiveFont = l->GetComponent<ResponsiveFont>();
    }
    return _responsiveFont.get();
}

// Margins are added back around the measured content. For a base width of 320, side margins of 20
// in total and 16 above and below together, the text wraps at 300; if it then needs 40 in height,
// the result is 320 by 56. Only the height follows a message, while custom content sets both
// dimensions.
glm::vec2 Toaster::ComputePreferredSize() {
    const DisplayMode mode = CurrentDisplayMode();
    const auto found = _displayModeToDefaultSize.find(mode);
    const glm::vec2 base = found != _displayModeToDefaultSize.end() ? found->second : _defaultSize;
    if (!_adaptSizeToContent) return base;
    if (_contentType == ContentType::Custom) {
        const engine::ui::UIRect* container = _customContentContainer.get();
        const Margins m = container ? MarginsInParent(*container) : Margins{};
        return _customContentReferenceSize + glm::vec2(m.horizontal(), m.vertical());
    }
    engine::ui::UILabel* label = _messageLabel.get();
    if (!label) return base;
    // The font size must be set before the height is measured, since the wrapping depends on it.
    // Adding 0.5 before the cast rounds to the nearest whole size: 14.6 becomes 15.
    if (ResponsiveFont* font = responsiveFont())
        label->setFontSize(static_cast<int>(font->FontSizeForDisplayMode(mode) + 0.5f));
    const Margins m = label->rectTransform() ? MarginsInParent(*label->rectTransform()) : Margins{};
    const float textWidth = std::max(0.0f, base.x - m.horizontal());
    return {base.x, label->CalculatePreferredHeight(textWidth) + m.vertical()};
}

void Toaster::FadeOut(std::function<void()> completion) {
    engine::Ref<engine::ui::UIPanel> group = GetComponent<engine::ui::UIPanel>();
    if (!group) {
        Foundation::VelmTester::Test(false, Foundation::VelmTester::Severity::Warning, _kModuleName,
                                     std::string_view("Fading a toast out needs an opacity group (a UIPanel on "
                                                      "its root); it is removed at once"));
        if (completion) completion();
        return;
    }
    StartCoroutine(CoroutineFadeOut(group, fadeDuration, std::move(completion)));
}

// Static, with its arguments taken by value, so they live in the coroutine across frames. With a
// duration of 0.15 s and frames of 0.05 s, alpha drops by about a third per frame. A duration of
// zero or less goes straight to 0, which also avoids the division.
engine::Routine Toaster::CoroutineFadeOut(engine::Ref<engine::ui::UIPanel> group, float duration,
                                          std::function<void()> completion) {
    group->setAlpha(1.0f);
    // The group is tested again after each wait because it may be destroyed between frames; the
    // loop then ends and the completion still runs.
    while (group && group->alpha() > 0.0f) {
        group->setAlpha(duration > 0.0f ? group->alpha() - engine::Time::deltaTime() / duration : 0.0f);
        co_await engine::NextFrame{};
    }
    if (completion) completion();
}

}  // namespace VelmoraNet::UserInterface
