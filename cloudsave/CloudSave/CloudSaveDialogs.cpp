/*
 * Runs three title-screen panels by way of their tweens. Showing a panel activates its object and
 * plays the tween from the start. Hiding plays it backward, and the tween's finished callback then
 * calls the dialog's hidden handler, which deactivates the object and drops the callback. The two
 * notices add a slide sound each way. The conflict dialog also records the player's choice, which
 * stays undecided until a button handler sets it and is cleared by Reset.
 */
#include "cloudsave/CloudSave/CloudSaveDialogs.h"

#include "cloudsave/CloudSave/ConflictDateText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Localization.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTweens.h"

namespace Qor::Drox::CloudSave {

using Qor::Common::AudioController;
using Qor::Common::SoundID;
using engine::ui::Localization;

namespace {

void SetActive(const engine::Ref<engine::ui::UITweener>& tween, bool active) {
    if (tween) tween->gameObject()->SetActive(active);
}

// Plays the panel's tween backward; at its end the panel goes.
template <class Dialog>
void HideThrough(const engine::Ref<engine::ui::UITweener>& tween, Dialog* dialog, void (Dialog::*hidden)()) {
    // Without a tween the hidden handler is not called at all, since nothing would finish.
    if (!tween) return;
    // Set before the reverse play starts, so its end cannot be missed. The callback holds a Ref
    // rather than a raw pointer, because the dialog may be gone by the time the tween ends.
    tween->SetOnFinished([self = engine::Ref<Dialog>(dialog), hidden] {
        if (Dialog* d = self.get()) (d->*hidden)();
    });
    tween->PlayReverse();
}

void ShowFromStart(const engine::Ref<engine::ui::UITweener>& tween) {
    if (!tween) return;
    // The object was deactivated by the last hide, so it is activated before its tween restarts.
    SetActive(tween, true);
    QorTweenTools::ResetPlayForward(tween.get());
}

// The paper notices open and close with a slide sound.
void ShowNotice(const engine::Ref<engine::ui::UITweener>& tween) {
    AudioController::PlaySound(SoundID::UI_PaperSlideIn);
    ShowFromStart(tween);
}
template <class Dialog>
void HideNotice(const engine::Ref<engine::ui::UITweener>& tween, Dialog* dialog, void (Dialog::*hidden)()) {
    AudioController::PlaySound(SoundID::UI_PaperSlideOut);
    HideThrough(tween, dialog, hidden);
}

// Last step of every hide. The finished callback must go with the panel: left in place, it would
// run at the end of the next forward play and deactivate the panel just shown.
void Dismissed(const engine::Ref<engine::ui::UITweener>& tween) {
    SetActive(tween, false);
    if (tween) tween->ClearOnFinished();
}

}  // namespace

// --- no connection ---

void UINoConnection::Describe(engine::assets::TypeBuilder<UINoConnection>& t) {
    // The scene sets the fields and binds the buttons, so these names have to stay in step with
    // the scene's data.
    t.Field("PanelNoConnection", &UINoConnection::PanelNoConnection)
        .Method("Show", &UINoConnection::Show)
        .Method("Hide", &UINoConnection::Hide)
        .Method("OnContinueClicked", &UINoConnection::OnContinueClicked);
}

void UINoConnection::Show() {
    ShowNotice(PanelNoConnection);
    // Drops the callback of a Hide that is still playing; otherwise the panel would be deactivated
    // when this opening ends.
    if (PanelNoConnection) PanelNoConnection->ClearOnFinished();
}

void UINoConnection::Hide() { HideNotice(PanelNoConnection, this, &UINoConnection::OnNoConnectionHidden); }

void UINoConnection::OnNoConnectionHidden() { Dismissed(PanelNoConnection); }

void UINoConnection::OnContinueClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    Hide();
}

// --- save conflict ---

void UISaveSlotConflict::Describe(engine::assets::TypeBuilder<UISaveSlotConflict>& t) {
    t.Field("PanelSaveSlotConflict", &UISaveSlotConflict::PanelSaveSlotConflict)
        .Field("LabelLocalScenarioName", &UISaveSlotConflict::LabelLocalScenarioName)
        .Field("LabelCloudScenarioName", &UISaveSlotConflict::LabelCloudScenarioName)
        .Field("LabelLocalLastModified", &UISaveSlotConflict::LabelLocalLastModified)
        .Field("LabelRemoteLastModified", &UISaveSlotConflict::LabelRemoteLastModified)
        .Method("OnUploadToVelmConnect", &UISaveSlotConflict::OnUploadToVelmConnect)
        .Method("OnDownloadToDevice", &UISaveSlotConflict::OnDownloadToDevice);
}

bool UISaveSlotConflict::IsVisible() const {
    // Stays true during the closing tween, because the object is deactivated only at its end.
    return PanelSaveSlotConflict && PanelSaveSlotConflict->gameObject()->activeInHierarchy();
}

void UISaveSlotConflict::Show() { ShowFromStart(PanelSaveSlotConflict); }

void UISaveSlotConflict::Hide() { HideThrough(PanelSaveSlotConflict, this, &UISaveSlotConflict::OnSaveConflictHidden); }

void UISaveSlotConflict::OnSaveConflictHidden() { Dismissed(PanelSaveSlotConflict); }

void UISaveSlotConflict::Reset() {
    if (LabelLocalScenarioName) LabelLocalScenarioName->setText("Local Scenario");
    if (LabelCloudScenarioName) LabelCloudScenarioName->setText("Cloud Scenario");
    if (LabelLocalLastModified) LabelLocalLastModified->setText("9999999999999999999");
    if (LabelRemoteLastModified) LabelRemoteLastModified->setText("9999999999999999999");
    // The button handlers write only to an undecided choice, so without this the answer to an
    // earlier conflict would stand and new clicks would be ignored.
    _uploadToCloudChoice.reset();
}

// Fills the labels only: it neither shows the panel nor clears an earlier choice. The slot index
// is not used.
void UISaveSlotConflict::FillConflictUI(int, const std::string& localScenarioName, const std::string& cloudScenarioName,
                                        std::int64_t localTimestamp, std::int64_t remoteTimestamp) {
    if (LabelLocalScenarioName) LabelLocalScenarioName->setText(localScenarioName);
    if (LabelCloudScenarioName) LabelCloudScenarioName->setText(cloudScenarioName);
    const std::string culture =
        CultureForLanguageCode(QorPlayerPrefs::GetString(Qor::Common::PersistantGameObject::kPrefLanguage, "en"));
    const std::string label = Localization::Get("CLOUD_LAST_MODIFIED");
    const std::string older = Localization::Get("CLOUD_OLDER");
    const std::string newer = Localization::Get("CLOUD_NEWER");
    // Exactly one copy is called older. With local 100 and remote 200 the local label says older
    // and the remote one newer; equal ticks count the local copy as newer.
    const bool localOlder = localTimestamp < remoteTimestamp;
    auto text = [&](const std::string& word, std::int64_t ticks) {
        // The label and the bold older or newer word share the first line; the date goes on the
        // second, in the culture of the chosen language.
        return Localization::FormatText("{0} - [b]{1}[/b]\n{2}", {label, word, FormatSaveTicks(ticks, culture)});
    };
    if (LabelLocalLastModified) LabelLocalLastModified->setText(text(localOlder ? older : newer, localTimestamp));
    if (LabelRemoteLastModified) LabelRemoteLastModified->setText(text(localOlder ? newer : older, remoteTimestamp));
}

void UISaveSlotConflict::OnUploadToVelmConnect() {
    // Tests whether a choice exists, not its value, so a stored false blocks this click as well.
    if (!_uploadToCloudChoice) _uploadToCloudChoice = true;
}

void UISaveSlotConflict::OnDownloadToDevice() {
    if (!_uploadToCloudChoice) _uploadToCloudChoice = false;
}

// --- unable to sync ---

void UIUnableToSync::Describe(engine::assets::TypeBuilder<UIUnableToSync>& t) {
    t.Field("PanelUnableToSync", &UIUnableToSync::PanelUnableToSync)
        .Field("LabelReason", &UIUnableToSync::LabelReason)
        .Method("OnContinueClicked", &UIUnableToSync::OnContinueClicked);
}

void UIUnableToSync::Show() { ShowNotice(PanelUnableToSync); }

void UIUnableToSync::Hide() { HideNotice(PanelUnableToSync, this, &UIUnableToSync::OnUnableToSyncHidden); }

void UIUnableToSync::OnUnableToSyncHidden() { Dismissed(PanelUnableToSync); }

void UIUnableToSync::OnContinueClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    Hide();
}

void UIUnableToSync::Reset() {
    if (LabelReason) LabelReason->setText("");
}

void UIUnableToSync::SetReason(const std::string& key) {
    // Takes a localization key, not the text to show.
    if (LabelReason) LabelReason->setText(Localization::Get(key));
}

}  // namespace Qor::Drox::CloudSave
