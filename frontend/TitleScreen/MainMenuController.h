#pragma once
// MainMenuController: the title scene's main menu. It plays the title intro (uncover, camera
// moves, fog), shows up to three start-up panels one after the other (first-start reminder, new
// content, account-service introduction), asks the account service silently for a sign-in, runs
// the post-login steps, then fades in the logo and the buttons. It owns New Game, Continue,
// Options, Quit and the switch to the sub-menu, enabling New Game and Continue every frame from
// the cloud sync, the bundle manager and the save file. Everything visual is set up in the scene.
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ResourceValues.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "framework/Common/LocalizedMessage.h"

class Connect;

namespace Qor::Common {
class MenuOptions;
}

namespace Qor::Vor {

class MainMenuDialogWarning;
class TransitionController;

class MainMenuController : public engine::Behaviour, public Qor::Common::ILanguageChangedListener {
public:
    static constexpr const char* kPrefFirstStartup = "PREF_KEY_ISFIRSTSTARTUP";
    static constexpr const char* kPrefLastKnownVersion = "PREF_LASTKNOWNVERSION";
    static constexpr const char* kPrefVelmoraNetIntroReminder = "PREF_VELMORA_NET_INTRO_REMINDER";
    static constexpr const char* kWarningNewGame = "UI_WARNING_NEW_GAME";
    static constexpr const char* kWarningSavedGame = "UI_WARNING_SAVED_GAME";

    static void Describe(engine::assets::TypeBuilder<MainMenuController>& t);

    /// Allows the new-content panel at start-up.
    inline static bool DisplayNewPromo = true;

    engine::Ref<engine::ui::TweenAlpha> CompanionAlpha;
    engine::Ref<engine::ui::TweenScale> CompanionScale;
    std::vector<engine::Ref<engine::ParticleSystem>> NewContentFX;
    engine::Ref<engine::ui::TweenAlpha> ContentUpdateAlpha;
    engine::Ref<engine::ui::TweenScale> ContentUpdateScale;
    engine::Ref<engine::ui::UILabel> ContentUpdateLabel;
    engine::Ref<engine::ui::TweenScale> VelmConnectIntroScale;
    engine::Ref<engine::ui::TweenAlpha> VelmConnectIntroAlpha;
    engine::Ref<engine::ui::UIPanel> PanelMainMenu;
    engine::Ref<engine::GameObject> MenuMain;
    engine::Ref<engine::GameObject> QuitButton;
    engine::Ref<engine::GameObject> InputBlocker;
    engine::Ref<engine::ui::TweenAlpha> TweenVorrowmereLogo;
    engine::Ref<engine::ui::UISprite> ScreenTransitioner;
    engine::Ref<engine::ui::TweenAlpha> TweenScreenTransitioner;
    std::vector<engine::Ref<engine::ui::TweenAlpha>> TweenButtons;
    engine::Ref<engine::ui::TweenAlpha> TweenFog;
    engine::Ref<engine::ui::TweenPosition> CameraVorrowmereTween;
    engine::Ref<engine::ui::TweenPosition> CameraGateTween;
    engine::Ref<engine::Animator> CameraIdleAnimation;
    std::vector<engine::Ref<engine::ui::UITweener>> MainMenuTweeners;
    std::vector<engine::Ref<engine::ui::UITweener>> SubMenuTweeners;
    engine::Ref<Qor::Common::MenuOptions> MenuOptions;
    engine::Ref<engine::ui::UIButton> ButtonNewGame;
    engine::Ref<engine::ui::UIButton> ButtonContinue;
    engine::Ref<MainMenuDialogWarning> DialogWarning;
    engine::Ref<TransitionController> Transitioner;
    engine::MaterialRef MatLogo;
    engine::Ref<::Connect> VelmConnect;
    /// Seconds after which an open start-up panel closes itself.
    int autoCloseTimer = 20;

    // --- bound to the scene's controls ---
    void OnButtonNewGameClicked();
    void OnButtonContinueClicked();
    void ShowOptions();
    void QuitApplication();
    void ShowMainMenu();
    void ShowSubMenu();
    void HideCompanionReminder();
    void HideContentUpdate();
    void HideVelmConnectIntro();
    /// A second close of the new-content panel: it goes on to the logo and buttons itself and
    /// leaves the panel's done flag alone. Bound to nothing in the title scene.
    void HideNewContentPromo();
    void OnVelmConnectionSuccessful();
    void OnVelmConnectConnectionFailed();

    /// Activate or deactivate the menu's own object.
    void Show();
    void Hide();

    /// A null code does nothing; otherwise the logo of the language is loaded on the persistent
    /// app root, so the load outlives a hidden or destroyed menu.
    void OnLanguageChanged(std::optional<std::string> languageCode);
    void OnLanguageChanged(const std::string& languageCode) override { OnLanguageChanged(std::optional(languageCode)); }

    /// Waits `delaySeconds` (when above 0), then shows the warning; nothing without a dialog.
    engine::Routine CoroutineShowWarning(float delaySeconds, std::string keyWarning,
                                         std::function<void(bool canceled)> finishedCallback);

    /// "textures/logoquv20/" + the code.
    static std::string GetLogoAssetBundleName(const std::string& languageCode);
    /// "Logo_QUV20_" + the code in upper case.
    static std::string GetLogoAssetName(const std::string& languageCode);
    /// Loads the language's logo (the English one when it has none) into `material`'s main
    /// texture; nothing before the asset loader is initialised or without a material.
    static engine::Routine CoroutineLoadLogo(engine::MaterialRef material, std::string languageCode);

    /// For tests and the golden runs: the intro has reached the logo and buttons.
    bool IntroDone() const { return _introDone; }
    bool DoesSaveExist() const { return _doesSaveExist; }

    void Start() override;
    void Update() override;

private:
    /// One start-up panel: its tweens, its done flag and its close routine.
    enum class Panel { Companion, ContentUpdate, VelmConnectIntro };
    struct PanelParts {
        engine::ui::TweenAlpha* alpha;
        engine::ui::TweenScale* scale;
        bool* done;
    };
    PanelParts Parts(Panel panel);
    void OpenPanel(Panel panel);
    engine::Routine CoroutineAutoClose(Panel panel);
    engine::Routine CoroutineClosePanel(Panel panel);
    void ClosePanel(Panel panel);
    /// The open panel, if any: opened and not yet done.
    std::optional<Panel> OpenedPanel() const;

    engine::Routine CoroutineShowFirstTime();
    /// The scene as the intro begins it: ambient, camera at the moves' ends, buttons and logo hidden.
    void PrepareIntroScene();
    engine::Routine CoroutineWaitPanel(Panel panel);
    engine::Routine CoroutineDisplayLogoAndButtons();
    engine::Routine CoroutineHideNewContentPromo();
    engine::Routine CoroutineBlockInput(float seconds);
    engine::Routine CoroutinePostLoginProcess();
    void SwitchMenus(const std::vector<engine::Ref<engine::ui::UITweener>>& show,
                     const std::vector<engine::Ref<engine::ui::UITweener>>& hide);
    void OnOptionsFinished();
    bool WarningShowing() const;

    static engine::Routine CoroutineLoadLogoOf(engine::MaterialRef material, std::string languageCode,
                                               std::shared_ptr<int> outcome);

    bool _companionReminderDone = false;
    bool _contentUpdateDone = false;
    bool _velmConnectDone = false;
    bool _doesSaveExist = false;
    bool _startupDialogOpen = false;
    /// Which panels have been opened this intro (each at most once).
    bool _opened[3] = {false, false, false};
    /// Which panels are closing: a second close (button, key, timer) is ignored.
    bool _closing[3] = {false, false, false};
    bool _introDone = false;
};

}  // namespace Qor::Vor
