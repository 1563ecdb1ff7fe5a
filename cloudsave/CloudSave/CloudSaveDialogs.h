#pragma once
// The title screen's cloud-save dialogs: the no-connection notice, the save-conflict dialog and
// the unable-to-sync notice (present, never shown). Panels, labels and tweens are set up in the
// scene; buttons are bound to the handlers there. Each panel is the object of its alpha tween.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Tween.h"
#include "engine/ui/UILabel.h"

namespace Qor::Drox::CloudSave {

/// Shown when a sign-in fails while signed in but offline.
class UINoConnection : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UINoConnection>& t);

    engine::Ref<engine::ui::UITweener> PanelNoConnection;

    /// Its panel shows.
    bool IsShown() const { return PanelNoConnection && PanelNoConnection->gameObject()->activeSelf(); }
    void Show();
    void Hide();
    void OnNoConnectionHidden();
    /// The continue button.
    void OnContinueClicked();
};

/// Puts a conflict between the device's save and the cloud's to the player.
class UISaveSlotConflict : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UISaveSlotConflict>& t);

    engine::Ref<engine::ui::UITweener> PanelSaveSlotConflict;
    engine::Ref<engine::ui::UILabel> LabelLocalScenarioName;
    engine::Ref<engine::ui::UILabel> LabelCloudScenarioName;
    engine::Ref<engine::ui::UILabel> LabelLocalLastModified;
    engine::Ref<engine::ui::UILabel> LabelRemoteLastModified;

    /// None while undecided; true: keep the device copy (uploaded); false: keep the cloud copy.
    const std::optional<bool>& UploadToCloudChoice() const { return _uploadToCloudChoice; }
    void SetUploadToCloudChoice(std::optional<bool> choice) { _uploadToCloudChoice = choice; }
    /// The panel is active in the scene.
    bool IsVisible() const;

    void Show();
    void Hide();
    void OnSaveConflictHidden();
    void Reset();
    /// Names and dates of both copies; the timestamps are save ticks.
    void FillConflictUI(int slotIndex, const std::string& localScenarioName, const std::string& cloudScenarioName,
                        std::int64_t localTimestamp, std::int64_t remoteTimestamp);

    /// The keep-the-device-copy button; only the first choice counts until it is cleared.
    void OnUploadToVelmConnect();
    /// The keep-the-cloud-copy button.
    void OnDownloadToDevice();

private:
    std::optional<bool> _uploadToCloudChoice;
};

/// A notice with a reason; nothing shows it.
class UIUnableToSync : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<UIUnableToSync>& t);

    engine::Ref<engine::ui::UITweener> PanelUnableToSync;
    engine::Ref<engine::ui::UILabel> LabelReason;

    void Show();
    void Hide();
    void OnUnableToSyncHidden();
    void OnContinueClicked();
    void Reset();
    void SetReason(const std::string& key);
};

}  // namespace Qor::Drox::CloudSave
