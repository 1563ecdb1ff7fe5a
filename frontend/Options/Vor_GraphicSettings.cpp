/*
 * Connects the dialog's controls with GraphicSettings in both directions. Show copies the current
 * settings into the toggles, lists and labels, and each change handler writes its control's new
 * value back. Full screen and resolution depend on each other, so the handler of one also
 * refreshes the control of the other. The two list handlers ignore a value that is already in
 * force.
 */
#include "frontend/Options/Vor_GraphicSettings.h"

#include <algorithm>

#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Settings/GraphicSettings.h"

using Qor::Common::AudioController;
using Qor::Common::LoopID;
using Qor::Common::SoundID;
using Qor::Common::GraphicSettings;

namespace Qor::Vor {

void Vor_GraphicSettings::Describe(engine::assets::TypeBuilder<Vor_GraphicSettings>& t) {
    // Puts the base class's description into the same builder ahead of this class's own members.
    Qor::Common::UITweenShowHide::Describe(t);
    t.Field("ToggleFullScreen", &Vor_GraphicSettings::ToggleFullScreen)
        .Field("ScrollablePopupResolution", &Vor_GraphicSettings::ScrollablePopupResolution)
        .Field("LabelSelectedResolution", &Vor_GraphicSettings::LabelSelectedResolution)
        .Field("PopupQuality", &Vor_GraphicSettings::PopupQuality)
        .Field("LabelSelectedQuality", &Vor_GraphicSettings::LabelSelectedQuality)
        .Field("ToggleVSync", &Vor_GraphicSettings::ToggleVSync)
        .Method("OnBackButtonClicked", &Vor_GraphicSettings::OnBackButtonClicked)
        .Method("OnToggleFullscreenChanged", &Vor_GraphicSettings::OnToggleFullscreenChanged)
        .Method("OnPopupResolutionChanged", &Vor_GraphicSettings::OnPopupResolutionChanged)
        .Method("OnPopupQualityChanged", &Vor_GraphicSettings::OnPopupQualityChanged)
        .Method("OnToggleVSyncChanged", &Vor_GraphicSettings::OnToggleVSyncChanged);
}

// The toggles are set before the base class shows the dialog, the lists and their labels after it.
void Vor_GraphicSettings::Show(bool tween) {
    // Without notifying: opening the dialog applies nothing and plays no switch sound.
    if (ToggleFullScreen) ToggleFullScreen->SetWithoutNotify(GraphicSettings::Fullscreen());
    if (ToggleVSync) ToggleVSync->SetWithoutNotify(GraphicSettings::VSync());
    UITweenShowHide::Show(tween);
    AudioController::PlaySound(SoundID::UI_Button1);
    if (Qor::Common::UIScrollablePopupList* list = ScrollablePopupResolution.get()) {
        // Emptied first, since Show runs at each opening and would otherwise add the same
        // resolutions again.
        list->Clear();
        for (const std::string& label : GraphicSettings::ResolutionLabels()) list->AddItem(label, label);
    }
    ShowResolution(GraphicSettings::Resolution());
    if (Qor::Common::Qor_UIPopupList* popup = PopupQuality.get()) {
        popup->Clear();
        const std::vector<std::string> labels = GraphicSettings::LocalizedQualityLabels();
        // Items go in by level, so an item's index is its quality level; OnPopupQualityChanged
        // relies on this order.
        for (const std::string& label : labels) popup->AddItem(label, label);
        const auto level = static_cast<std::size_t>(GraphicSettings::Quality());
        // A negative level becomes a huge number in the cast and fails this test as well; the
        // popup then gets its items but no selected value.
        if (level < labels.size()) {
            popup->setValue(labels[level]);
            if (LabelSelectedQuality) LabelSelectedQuality->setText(labels[level]);
        }
    }
}

void Vor_GraphicSettings::Hide(bool tween) { UITweenShowHide::Hide(tween); }

void Vor_GraphicSettings::OnBackButtonClicked() {
    // The resolution list is closed on its own, before the dialog starts to hide.
    if (ScrollablePopupResolution) ScrollablePopupResolution->Close();
    Hide(true);
}

// Keeps the list's value and the label beside it in step. Its callers pass the current resolution,
// so OnPopupResolutionChanged, if it runs as a result, finds nothing to change.
void Vor_GraphicSettings::ShowResolution(const std::string& resolution) {
    if (ScrollablePopupResolution) ScrollablePopupResolution->setValue(resolution);
    if (LabelSelectedResolution) LabelSelectedResolution->setText(resolution);
}

void Vor_GraphicSettings::OnToggleFullscreenChanged() {
    if (!ToggleFullScreen) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    GraphicSettings::SetFullscreen(ToggleFullScreen->value());
    // Full screen takes the screen's own resolution.
    if (GraphicSettings::Fullscreen()) ShowResolution(GraphicSettings::Resolution());
}

void Vor_GraphicSettings::OnPopupResolutionChanged() {
    if (!ScrollablePopupResolution) return;
    const std::optional<std::string>& chosen = ScrollablePopupResolution->value();
    // No choice, or the resolution already in force, ends here without a sound or a second
    // application.
    if (!chosen || *chosen == GraphicSettings::Resolution()) return;
    AudioController::PlaySound(SoundID::UI_Button2);
    GraphicSettings::SetResolution(*chosen);
    if (LabelSelectedResolution) LabelSelectedResolution->setText(*chosen);
    // Full screen is read back after the change, so the toggle shows the actual state; setting it
    // without notifying keeps OnToggleFullscreenChanged from running in turn.
    if (ToggleFullScreen) ToggleFullScreen->SetWithoutNotify(GraphicSettings::Fullscreen());
}

void Vor_GraphicSettings::OnPopupQualityChanged() {
    if (!PopupQuality || !PopupQuality->value()) return;
    const std::vector<std::string>& items = PopupQuality->items;
    // Turns the chosen text back into a level by its position: the third item gives level 2. Two
    // items with the same text would both give the first one's level.
    const auto it = std::find(items.begin(), items.end(), *PopupQuality->value());
    if (it == items.end()) return;
    const int level = static_cast<int>(it - items.begin());
    // Stops the value that Show has just put into the popup from being applied again.
    if (level == GraphicSettings::Quality()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    GraphicSettings::SetQuality(level);
    if (LabelSelectedQuality) LabelSelectedQuality->setText(*it);
}

// Unlike the list handlers, this one makes no comparison with the current setting, so each call
// plays the sound and applies the toggle's value.
void Vor_GraphicSettings::OnToggleVSyncChanged() {
    if (!ToggleVSync) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    GraphicSettings::SetVSync(ToggleVSync->value());
}

}  // namespace Qor::Vor
