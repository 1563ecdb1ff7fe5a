/*
 * Drives the title screen from the covered start to the working menu. Start launches one long
 * coroutine that waits for the content database, loads the logo, uncovers the scene, runs the
 * start-up panels in turn and then reveals logo and buttons. Each panel has opened, closing and
 * done flags: the intro polls done, while the timer and the keys close a panel through ClosePanel.
 * Update keeps New Game and Continue in step with cloud sync, bundle loading and the save files,
 * and the handlers of both ask through DialogWarning before an existing save is replaced or
 * continued.
 */
#include "frontend/TitleScreen/MainMenuController.h"

#include <algorithm>
#include <cctype>

#include "cloudsave/CloudSave/MainMenuSyncingController.h"
#include "cloudsave/CloudSave/VorCloudSaveController.h"
#include "cloudsave/CloudSave/VorVelmConnectOnlineFeatures.h"
#include "cloudsave/CloudSave/VorVelmConnectUserSettings.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/AssetBundleManager/AssetBundleManager.h"
#include "framework/AssetBundleManager/Vor_AssetLoader.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/PersistantGameObject.h"
#include "framework/Common/Version.h"
#include "framework/Tools/QorDebug.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "framework/Tools/QorTools.h"
#include "frontend/TitleScreen/MainMenuDialogWarning.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "frontend/TitleScreen/TransitionController.h"
#include "services/samples/Connect.h"
#include "session/Models/UserCollectionManager.h"
#include "session/Models/VorDBManager.h"
#include "session/Vor/GameData.h"

using AssetBundles::AssetBundleManager;
using Qor::Common::AudioController;
using Qor::Common::LoopID;
using Qor::Common::SoundID;

namespace Qor::Vor {

namespace {
constexpr float kAssetLoaderWait = 3.0f;
constexpr float kPanelCloseWait = 0.25f;
constexpr float kLogoAndButtonsSeconds = 1.5f;
constexpr float kMenuSwitchBlockSeconds = 0.4f;

// How far a logo load got: not started at all, started but without a texture so far, or put on the
// material. Of these, kNoTexture is the one that leads CoroutineLoadLogo to try the English logo.
enum LogoOutcome { kNotStarted, kNoTexture, kLoaded };
}  // namespace

void MainMenuController::Describe(engine::assets::TypeBuilder<MainMenuController>& t) {
    t.Field("CompanionAlpha", &MainMenuController::CompanionAlpha)
        .Field("CompanionScale", &MainMenuController::CompanionScale)
        .Field("NewContentFX", &MainMenuController::NewContentFX)
        .Field("ContentUpdateAlpha", &MainMenuController::ContentUpdateAlpha)
        .Field("ContentUpdateScale", &MainMenuController::ContentUpdateScale)
        .Field("ContentUpdateLabel", &MainMenuController::ContentUpdateLabel)
        .Field("VelmConnectIntroScale", &MainMenuController::VelmConnectIntroScale)
        .Field("VelmConnectIntroAlpha", &MainMenuController::VelmConnectIntroAlpha)
        .Field("PanelMainMenu", &MainMenuController::PanelMainMenu)
        .Field("MenuMain", &MainMenuController::MenuMain)
        .Field("QuitButton", &MainMenuController::QuitButton)
        .Field("InputBlocker", &MainMenuController::InputBlocker)
        .Field("TweenVorrowmereLogo", &MainMenuController::TweenVorrowmereLogo)
        .Field("ScreenTransitioner", &MainMenuController::ScreenTransitioner)
        .Field("TweenScreenTransitioner", &MainMenuController::TweenScreenTransitioner)
        .Field("TweenButtons", &MainMenuController::TweenButtons)
        .Field("TweenFog", &MainMenuController::TweenFog)
        .Field("CameraVorrowmereTween", &MainMenuController::CameraVorrowmereTween)
        .Field("CameraGateTween", &MainMenuController::CameraGateTween)
        .Field("CameraIdleAnimation", &MainMenuController::CameraIdleAnimation)
        .Field("MainMenuTweeners", &MainMenuController::MainMenuTweeners)
        .Field("SubMenuTweeners", &MainMenuController::SubMenuTweeners)
        .Field("MenuOptions", &MainMenuController::MenuOptions)
        .Field("ButtonNewGame", &MainMenuController::ButtonNewGame)
        .Field("ButtonContinue", &MainMenuController::ButtonContinue)
        .Field("DialogWarning", &MainMenuController::DialogWarning)
        .Field("Transitioner", &MainMenuController::Transitioner)
        .Field("MatLogo", &MainMenuController::MatLogo)
        .Field("VelmConnect", &MainMenuController::VelmConnect)
        .Field("autoCloseTimer", &MainMenuController::autoCloseTimer)
        .Method("OnButtonNewGameClicked", &MainMenuController::OnButtonNewGameClicked)
        .Method("OnButtonContinueClicked", &MainMenuController::OnButtonContinueClicked)
        .Method("ShowOptions", &MainMenuController::ShowOptions)
        .Method("QuitApplication", &MainMenuController::QuitApplication)
        .Method("ShowMainMenu", &MainMenuController::ShowMainMenu)
        .Method("ShowSubMenu", &MainMenuController::ShowSubMenu)
        .Method("HideCompanionReminder", &MainMenuController::HideCompanionReminder)
        .Method("HideContentUpdate", &MainMenuController::HideContentUpdate)
        .Method("HideVelmConnectIntro", &MainMenuController::HideVelmConnectIntro)
        .Method("HideNewContentPromo", &MainMenuController::HideNewContentPromo)
        .Method("OnVelmConnectionSuccessful", &MainMenuController::OnVelmConnectionSuccessful)
        .Method("OnVelmConnectConnectionFailed", &MainMenuController::OnVelmConnectConnectionFailed);
}

// --- start and intro ---

void MainMenuController::Start() {
    // The options menu of the scene, also when it was copied in under its place at creation.
    if (!MenuOptions) MenuOptions = engine::FindObjectOfType<Qor::Common::MenuOptions>(true);
    if (MenuOptions) MenuOptions->LoadSettingsFromDisk();
    // Both files, so an enabled Continue always has a session to continue.
    _doesSaveExist = GameData::HasSaveData();
    StartCoroutine(CoroutineShowFirstTime());
}

// Runs at each Start; what is limited to a first start is the companion panel, through its
// preference. The panels are awaited in sequence, so an open one holds back the logo and the
// buttons until it is closed by the player or its timer.
engine::Routine MainMenuController::CoroutineShowFirstTime() {
    // 1. The screen stays covered until the intro uncovers it.
    if (engine::ui::UISprite* cover = ScreenTransitioner.get()) {
        if (engine::ui::UIPanel* panel = PanelMainMenu.get()) {
            // The cover is made 10 units larger than the menu panel in both directions, so a panel
            // of 1920 by 1080 gets a cover of 1930 by 1090 and no edge shows.
            if (auto* from = panel->GetComponent<engine::ui::UIRect>())
                if (auto* to = cover->GetComponent<engine::ui::UIRect>()) to->SetSize(from->size() + glm::vec2(10.0f));
        }
        cover->gameObject()->SetActive(true);
    }
    // 2-3. The content database without limit; the bundle manager for at most 3 s.
    while (!VorDBManager::IsInitialized()) co_await engine::NextFrame{};
    // Real time keeps the limit independent of the game's time scale. The loop looks every 0.1 s,
    // so it may end slightly after 3 s. If the loader is still not ready, the intro goes on and
    // CoroutineLoadLogo returns at once, which leaves the material's texture as it is.
    const double since = engine::Time::realtimeSinceStartup();
    while (!Vor_AssetLoader::IsInitialized() && engine::Time::realtimeSinceStartup() - since <= kAssetLoaderWait)
        co_await engine::WaitForSecondsRealtime{0.1f};

    // 4.
    PrepareIntroScene();

    // 5-8. Logo, uncover, crows, camera and fog.
    co_await CoroutineLoadLogo(MatLogo, QorPlayerPrefs::GetString(Qor::Common::PersistantGameObject::kPrefLanguage,
                                                                  Qor::Common::PersistantGameObject::kDefaultLanguage));
    co_await engine::WaitForSeconds{0.5f};
    co_await engine::NextFrame{};
    if (TweenScreenTransitioner) TweenScreenTransitioner->PlayForward();
    AudioController::PlaySound(SoundID::TitleScreen_Crows);
    co_await engine::WaitForSeconds{0.25f};
    QorTools::ResetPlayForward(TweenFog.get());
    QorTools::ResetPlayForward(CameraGateTween.get());
    QorTools::ResetPlayForward(CameraVorrowmereTween.get());
    // Gives the uncovering tween time to end. The cover is switched off below only when that tween
    // is no longer enabled; if it is still running, the cover stays active.
    co_await engine::WaitForSeconds{2.5f};
    // Uncovered, the cover would still be drawn (transparent, over the whole screen) every frame.
    if (ScreenTransitioner && TweenScreenTransitioner && !TweenScreenTransitioner->enabled())
        ScreenTransitioner->gameObject()->SetActive(false);

    // 9-11. The start-up panels, one after the other.
    if (QorPlayerPrefs::GetBool(kPrefFirstStartup, true)) {
        co_await engine::WaitForSeconds{1.5f};
        co_await CoroutineWaitPanel(Panel::Companion);
    }
    // No stored version (a first installation) counts as a different one.
    if (DisplayNewPromo && (!QorPlayerPrefs::HasKey(kPrefLastKnownVersion) ||
                            QorPlayerPrefs::GetString(kPrefLastKnownVersion) != Qor::Common::Version::AppVersion()))
        co_await CoroutineWaitPanel(Panel::ContentUpdate);
    if (QorPlayerPrefs::GetBool(kPrefVelmoraNetIntroReminder, true)) co_await CoroutineWaitPanel(Panel::VelmConnectIntro);

    // 12. Silent: only a stored refresh token can sign the player in; nothing shows.
    if (::Connect* connect = VelmConnect.get()) connect->OnConnect(true);
    // 13.
    StartCoroutine(CoroutineDisplayLogoAndButtons());
}

// Puts the scene into its starting state, and must run while the cover still hides it; otherwise
// the player would see the cameras jump and the buttons vanish.
void MainMenuController::PrepareIntroScene() {
    AudioController::PlayAmbient(LoopID::Ambient_MainMenu, true);
    // Both camera transforms wait at the end position of their tweens until the intro replays
    // those tweens after the uncovering.
    for (engine::ui::TweenPosition* tween : {CameraVorrowmereTween.get(), CameraGateTween.get()})
        if (tween) tween->transform()->setLocalPosition(tween->to);
    // The buttons are only made transparent and stay active; CoroutineDisplayLogoAndButtons plays
    // these tweens to bring them in.
    for (const auto& tween : TweenButtons)
        if (tween)
            if (auto* widget = tween->GetComponent<engine::ui::UIWidget>()) widget->setAlpha(0.0f);
    if (TweenVorrowmereLogo) TweenVorrowmereLogo->gameObject()->SetActive(false);
}

// OpenPanel clears the done flag before the loop first reads it, so a flag left from an earlier
// opening cannot end the wait. The pointer leads to a member of this controller, so it stays valid
// from frame to frame for as long as the controller lives.
engine::Routine MainMenuController::CoroutineWaitPanel(Panel panel) {
    _startupDialogOpen = true;
    OpenPanel(panel);
    bool* done = Parts(panel).done;
    while (!*done) co_await engine::NextFrame{};
}

engine::Routine MainMenuController::CoroutineDisplayLogoAndButtons() {
    // Input stays blocked for the 1.5 s of the reveal, so no button can be pressed while it is
    // still coming in.
    if (InputBlocker) InputBlocker->SetActive(true);
    if (TweenVorrowmereLogo) {
        TweenVorrowmereLogo->gameObject()->SetActive(true);
        QorTools::ResetPlayForward(TweenVorrowmereLogo.get());
    }
    for (const auto& tween : TweenButtons)
        if (tween) tween->PlayForward();
    Show();
    co_await engine::WaitForSeconds{kLogoAndButtonsSeconds};
    if (CameraIdleAnimation) CameraIdleAnimation->setEnabled(true);
    if (InputBlocker) InputBlocker->SetActive(false);
    // Stored only once the reveal is over. If the program ends earlier, the old version remains
    // stored and the new content panel can open again at the next start.
    QorPlayerPrefs::SetString(kPrefLastKnownVersion, Qor::Common::Version::AppVersion());
    _introDone = true;
}

// --- start-up panels ---

MainMenuController::PanelParts MainMenuController::Parts(Panel panel) {
    // Maps a panel to its two tweens and its done flag. The tweens may be null, but done points to
    // a member in every case, also after the switch, so callers dereference it without a check.
    switch (panel) {
        case Panel::Companion: return {CompanionAlpha.get(), CompanionScale.get(), &_companionReminderDone};
        case Panel::ContentUpdate: return {ContentUpdateAlpha.get(), ContentUpdateScale.get(), &_contentUpdateDone};
        case Panel::VelmConnectIntro:
            return {VelmConnectIntroAlpha.get(), VelmConnectIntroScale.get(), &_velmConnectDone};
    }
    return {nullptr, nullptr, &_companionReminderDone};
}

void MainMenuController::OpenPanel(Panel panel) {
    const PanelParts parts = Parts(panel);
    *parts.done = false;
    // Clearing the closing flag together with done lets a panel that was closed before be opened
    // and closed once more.
    _opened[static_cast<int>(panel)] = true;
    _closing[static_cast<int>(panel)] = false;
    if (parts.alpha) {
        parts.alpha->gameObject()->SetActive(true);
        parts.alpha->PlayForward();
    }
    if (parts.scale) parts.scale->PlayForward();
    AudioController::PlaySound(panel == Panel::ContentUpdate ? SoundID::UI_NewContent : SoundID::UI_UISlideIn);
    // Indexed by the panel's enum value, as are _opened and _closing, so the order of these names
    // has to follow the order of Panel.
    static constexpr const char* kNames[] = {"first-start reminder", "new content", "account introduction"};
    DebugBehaviour::Log(std::string("Main menu: the ") + kNames[static_cast<int>(panel)] + " panel opens");
    if (panel == Panel::ContentUpdate) {
        if (engine::ui::UILabel* label = ContentUpdateLabel.get()) {
            // Thai stacks vowel and tone marks above and below its letters, so its lines get 8
            // units of extra spacing. Other languages are set back to 0, and the horizontal
            // spacing is kept.
            const bool thai = QorPlayerPrefs::GetString(Qor::Common::PersistantGameObject::kPrefLanguage, "en") == "th";
            label->setSpacing({label->spacing().x, thai ? 8.0f : 0.0f});
        }
    }
    StartCoroutine(CoroutineAutoClose(panel));
}

// The timer is not cancelled when the player closes the panel first. With a timer of 10 s and a
// close at 3 s, it still wakes at 10 s, finds done set and leaves the panel alone.
engine::Routine MainMenuController::CoroutineAutoClose(Panel panel) {
    co_await engine::WaitForSeconds{static_cast<float>(autoCloseTimer)};
    if (!*Parts(panel).done) ClosePanel(panel);
}

void MainMenuController::ClosePanel(Panel panel) {
    // A panel closes once: a timer or key that comes while it closes does nothing more.
    if (_closing[static_cast<int>(panel)]) return;
    // Set here and not inside the coroutine, so a key and a timer that arrive in the same frame
    // start only one closing. It stays set until OpenPanel clears it.
    _closing[static_cast<int>(panel)] = true;
    StartCoroutine(CoroutineClosePanel(panel));
}

engine::Routine MainMenuController::CoroutineClosePanel(Panel panel) {
    const PanelParts parts = Parts(panel);
    if (panel == Panel::Companion) QorPlayerPrefs::SetBool(kPrefFirstStartup, false);
    if (parts.alpha) parts.alpha->PlayReverse();
    // Only the scale tween is awaited; the alpha tween plays beside it and is cut off if it is
    // longer. Without a scale tween the panel is switched off at once.
    if (parts.scale) co_await QorTools::CoroutinePlayReverse(engine::Ref<engine::ui::UITweener>(parts.scale));
    if (parts.alpha) parts.alpha->gameObject()->SetActive(false);
    *parts.done = true;
    // The done flag is already set, so the intro can move on during this pause. The reminder of
    // the account introduction is turned off only after it, whereas the companion's preference was
    // written before the tweens began.
    co_await engine::WaitForSeconds{kPanelCloseWait};
    if (panel == Panel::VelmConnectIntro) QorPlayerPrefs::SetBool(kPrefVelmoraNetIntroReminder, false);
}

// Finds the first panel that was opened and is neither done nor closing. While the companion panel
// slides out, its closing flag is set, so a second key press finds nothing to close. The done
// array has to follow the order of Panel, because the index is cast back to it.
std::optional<MainMenuController::Panel> MainMenuController::OpenedPanel() const {
    const bool done[3] = {_companionReminderDone, _contentUpdateDone, _velmConnectDone};
    for (int i = 0; i < 3; ++i)
        if (_opened[i] && !done[i] && !_closing[i]) return static_cast<Panel>(i);
    return std::nullopt;
}

void MainMenuController::HideCompanionReminder() { ClosePanel(Panel::Companion); }
void MainMenuController::HideContentUpdate() { ClosePanel(Panel::ContentUpdate); }
void MainMenuController::HideVelmConnectIntro() { ClosePanel(Panel::VelmConnectIntro); }

void MainMenuController::HideNewContentPromo() { StartCoroutine(CoroutineHideNewContentPromo()); }

engine::Routine MainMenuController::CoroutineHideNewContentPromo() {
    for (const auto& fx : NewContentFX)
        if (fx) {
            fx->Stop();
            fx->Clear();
        }
    AudioController::PlaySound(SoundID::UI_UISlideOut);
    if (ContentUpdateAlpha) ContentUpdateAlpha->PlayReverse();
    if (ContentUpdateScale) co_await QorTools::CoroutinePlayReverse(engine::Ref<engine::ui::UITweener>(ContentUpdateScale.get()));
    if (ContentUpdateAlpha) ContentUpdateAlpha->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds{kPanelCloseWait};
    StartCoroutine(CoroutineDisplayLogoAndButtons());
}

// --- every frame ---

void MainMenuController::Update() {
    using engine::Input;
    // Space and Return close the panel in the same way as its timer does, including the preference
    // that keeps it from coming back.
    if (_startupDialogOpen && (Input::GetKeyDown(engine::KeyCode::Space) || Input::GetKeyDown(engine::KeyCode::Return)))
        if (auto panel = OpenedPanel()) ClosePanel(*panel);

    // Without a cloud controller this stays false, and the buttons depend on bundles and save
    // files alone. The save state is cached and read again only when the cloud reports a change;
    // if both flags are set, one is handled in this frame and the other in the next.
    bool syncing = false;
    if (auto* cloud = Qor::Vor::CloudSave::VorCloudSaveController::Instance()) {
        syncing = cloud->IsSyncing();
        // One flag a frame, the synced one first.
        if (cloud->HasSyncedFiles()) {
            _doesSaveExist = GameData::HasSaveData();
            cloud->SetHasSyncedFiles(false);
        } else if (cloud->IsSaveCleared()) {
            _doesSaveExist = GameData::HasSaveData();
            cloud->SetIsSaveCleared(false);
        }
    }
    // A busy bundle manager disables both buttons, so neither can start a transition while bundles
    // are loading. Continue also needs a save.
    const bool busy = AssetBundleManager::IsBusy();
    if (ButtonNewGame) ButtonNewGame->setIsEnabled(!syncing && !busy);
    if (ButtonContinue) ButtonContinue->setIsEnabled(!syncing && !busy && _doesSaveExist);
}

// --- buttons ---

bool MainMenuController::WarningShowing() const { return DialogWarning && DialogWarning->IsShowing(); }

void MainMenuController::OnButtonNewGameClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // Asks the files again and does not rely on the cached flag. Without a save there is nothing
    // to lose, so setup opens with no warning.
    if (!GameData::HasSaveData()) {
        if (Transitioner) Transitioner->TransitionToSetup();
        return;
    }
    if (!DialogWarning || DialogWarning->IsShowing()) return;
    // The answer comes later, when the menu may already be gone. The callback therefore holds a
    // Ref and checks both the menu and its Transitioner before using them.
    engine::Ref<MainMenuController> self(this);
    DialogWarning->ShowWarning(kWarningNewGame, [self](bool canceled) {
        if (MainMenuController* menu = self.get(); menu && !canceled && menu->Transitioner)
            menu->Transitioner->TransitionToSetup();
    });
}

void MainMenuController::OnButtonContinueClicked() {
    AudioController::PlaySound(SoundID::UI_Button1);
    // The button's state comes from a cached flag, so the files are checked once more before the
    // dialog opens. A dialog already showing is left as it is, with its own callback.
    if (!GameData::HasSaveData() || !DialogWarning || DialogWarning->IsShowing()) return;
    engine::Ref<MainMenuController> self(this);
    DialogWarning->ShowWarning(kWarningSavedGame, [self](bool canceled) {
        MainMenuController* menu = self.get();
        if (!menu || canceled || !menu->Transitioner) return;
        // A Continue that does nothing says why.
        if (menu->Transitioner->TransitionToSavedGameScreen() == ErrorCode::LOAD_ERROR)
            QorDebug::LogError("Continue: the saved game could not be loaded; the title screen stays");
    });
}

// The two calls are mirror images: the list that one plays forward the other plays in reverse.
void MainMenuController::ShowMainMenu() { SwitchMenus(MainMenuTweeners, SubMenuTweeners); }
void MainMenuController::ShowSubMenu() { SwitchMenus(SubMenuTweeners, MainMenuTweeners); }

void MainMenuController::SwitchMenus(const std::vector<engine::Ref<engine::ui::UITweener>>& show,
                                     const std::vector<engine::Ref<engine::ui::UITweener>>& hide) {
    if (WarningShowing()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    for (const auto& tween : show) QorTools::ResetPlayForward(tween.get());
    for (const auto& tween : hide) QorTools::ResetPlayReverse(tween.get());
    // The block lasts a fixed 0.4 s and is not tied to the tweens' lengths; a longer tween would
    // still be running when input returns.
    StartCoroutine(CoroutineBlockInput(kMenuSwitchBlockSeconds));
}

engine::Routine MainMenuController::CoroutineBlockInput(float seconds) {
    if (!InputBlocker) co_return;
    InputBlocker->SetActive(true);
    co_await engine::WaitForSeconds{seconds};
    // Checked again because the blocker may have been destroyed during the wait.
    if (InputBlocker) InputBlocker->SetActive(false);
}

void MainMenuController::ShowOptions() {
    Hide();
    if (!MenuOptions) return;
    // Removing before adding keeps a single subscription when the options are opened twice in a
    // row, so OnOptionsFinished runs once per close.
    MenuOptions->Finished.Remove(this, &MainMenuController::OnOptionsFinished);
    MenuOptions->Finished.Add(this, &MainMenuController::OnOptionsFinished);
    MenuOptions->Show();
}

void MainMenuController::OnOptionsFinished() {
    // The subscription lasts for one showing; closing options that were opened from elsewhere then
    // does not bring this menu up.
    if (MenuOptions) MenuOptions->Finished.Remove(this, &MainMenuController::OnOptionsFinished);
    Show();
}

void MainMenuController::QuitApplication() {
    // A warning on screen has to be answered first.
    if (WarningShowing()) return;
    engine::Application::Quit();
}

void MainMenuController::Show() { gameObject()->SetActive(true); }
void MainMenuController::Hide() { gameObject()->SetActive(false); }

// Key and callback are taken by value because the coroutine outlives the call: references to a
// caller's temporaries would dangle after the delay. With a delay of zero or less the dialog opens
// without waiting.
engine::Routine MainMenuController::CoroutineShowWarning(float delaySeconds, std::string keyWarning,
                                                         std::function<void(bool canceled)> finishedCallback) {
    if (!DialogWarning) co_return;
    if (delaySeconds > 0.0f) co_await engine::WaitForSeconds{delaySeconds};
    if (DialogWarning) DialogWarning->ShowWarning(keyWarning, std::move(finishedCallback));
}

// --- online ---

void MainMenuController::OnVelmConnectionSuccessful() { StartCoroutine(CoroutinePostLoginProcess()); }

engine::Routine MainMenuController::CoroutinePostLoginProcess() {
    using namespace Qor::Vor::CloudSave;
    // A known acknowledgement goes straight to the sync. Otherwise the account is asked, and if it
    // has none either, the routine ends before any saves or collection are touched.
    if (!VorVelmConnectUserSettings::LoginAcknowledged()) {
        co_await VorVelmConnectUserSettings::CoroutineGetLoginAcknowledgedFromAccount();
        // The login panel asks for the acknowledgement when the player signs in there.
        if (!VorVelmConnectUserSettings::LoginAcknowledged()) co_return;
    }
    // The result is not awaited here: Update notices it through HasSyncedFiles and refreshes the
    // Continue button. Without a cloud controller the collection is still synced and loaded.
    if (auto* cloud = VorCloudSaveController::Instance()) cloud->SyncLocalAndCloud();
    VorVelmConnectOnlineFeatures::SyncUserCollection();
    UserCollectionManager::LoadUserCollection();
}

void MainMenuController::OnVelmConnectConnectionFailed() {
    // Only a player who is signed in but offline gets the notice; other failures end here without
    // a message.
    if (!Qor::Core::CloudSave::CloudSaveController::LoggedToVelmConnectButNoInternet()) return;
    MainMenuSyncingController* holder = MainMenuSyncingController::Instance();
    Qor::Drox::CloudSave::UINoConnection* notice = holder ? holder->VelmConnectNoConnection.get() : nullptr;
    // A failure repeated while the notice is up does not show it again.
    if (notice && !notice->IsShown()) notice->Show();
}

// --- logo ---

std::string MainMenuController::GetLogoAssetBundleName(const std::string& languageCode) {
    // The code goes in unchanged, so "th" gives "textures/logoquv20/th", while the asset's name
    // takes it in capitals.
    return "textures/logoquv20/" + languageCode;
}

std::string MainMenuController::GetLogoAssetName(const std::string& languageCode) {
    std::string upper = languageCode;
    // "th" becomes "TH", which gives "Logo_QUV20_TH". The lambda takes an unsigned char because
    // std::toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return "Logo_QUV20_" + upper;
}

void MainMenuController::OnLanguageChanged(std::optional<std::string> languageCode) {
    if (!languageCode) return;
    // The persistent root runs the load, since the menu's own object may be inactive at that
    // moment: ShowOptions hides it while the options are open.
    if (Qor::Common::PersistantGameObject* root = Qor::Common::PersistantGameObject::Instance())
        root->StartCoroutine(CoroutineLoadLogo(MatLogo, *languageCode));
}

engine::Routine MainMenuController::CoroutineLoadLogo(engine::MaterialRef material, std::string languageCode) {
    if (!Vor_AssetLoader::IsInitialized()) co_return;
    // Shared between this routine and the one it awaits, which reports its result through it. A
    // load that could not even start leaves kNotStarted, and no second attempt follows.
    auto outcome = std::make_shared<int>(kNotStarted);
    co_await CoroutineLoadLogoOf(material, languageCode, outcome);
    if (*outcome == kNoTexture) co_await CoroutineLoadLogoOf(material, "en", outcome);
}

engine::Routine MainMenuController::CoroutineLoadLogoOf(engine::MaterialRef material, std::string languageCode,
                                                        std::shared_ptr<int> outcome) {
    const std::string bundle = GetLogoAssetBundleName(languageCode);
    auto operation = AssetBundleManager::LoadAssetAsync<engine::Texture>(bundle, GetLogoAssetName(languageCode));
    if (!operation) {
        // The first load not even started ends the routine; the English one lets its bundle go.
        if (languageCode == "en" && *outcome == kNoTexture) AssetBundleManager::UnloadAssetBundle(bundle);
        *outcome = kNotStarted;
        co_return;
    }
    *outcome = kNoTexture;
    // The outcome was set to kNoTexture before this wait, so a load that ends without a texture
    // needs no further step to count as failed.
    co_await operation;
    auto logo = operation->GetAsset<engine::Texture>();
    if (logo) {
        // The material receives a shared reference, so the logo stays alive after the bundle is
        // let go below.
        if (material) material->setMainTexture(logo->shared_from_this());
        *outcome = kLoaded;
    }
    // Reached with or without a texture, so each load that started is matched by one unload.
    AssetBundleManager::UnloadAssetBundle(bundle);
}

}  // namespace Qor::Vor
