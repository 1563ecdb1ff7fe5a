/*
 * Connects the HUD's buttons, drawers and phase events to the rest of the game. Register and
 * Unregister hook and unhook the clicks and the drawers' visibility through Wire, while Start adds
 * the phase hook on its own; since Register first unregisters, which drops that hook, Start must
 * come after the last Register. An end-phase click asks a question, and its answer reaches
 * OnEndPhaseDecision, which logs it and ends the phase. A phase change reported by the controller
 * reaches PhaseChanged, which plays the banner and sets the label.
 */
#include "session/Vor/GameView/Vor_GameViewManager.h"

#include <cctype>
#include <utility>

#include "engine/ui/Localization.h"
#include "frontend/TitleScreen/MenuOptions.h"
#include "framework/Common/Audio/AudioController.h"
#include "framework/Common/Camera/CameraController.h"
#include "framework/Tools/QorTools.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/MessageLog/Vor_MasterMessageCache.h"
#include "puzzles/Host/PuzzleViewController.h"
#include "session/GameController.h"
#include "session/Models/LocalizationPacket.h"
#include "session/Vor/GameData.h"
#include "session/Vor/GameView/Vor_GamePhaseTransition.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Vor_Globals.h"

using Qor::Common::AudioController;
using Qor::Common::GameViewButton;
using Qor::Common::SoundID;

namespace {

constexpr const char* kEndMythosPhase = "END_MYTHOS_PHASE";
constexpr const char* kEndInvestigatorPhase = "END_INVESTIGATOR_PHASE";
constexpr const char* kConfirm = "UI_CONFIRM";
constexpr const char* kCancel = "UI_CANCEL";

/// "UI_PHASE_" and the phase's name in upper case (enumerator names are ASCII).
std::string PhaseLabelKey(GamePhase phase) {
    // GamePhase::Mythos becomes "UI_PHASE_MYTHOS"; the prefix is already upper case, so running
    // the whole key through toupper leaves it alone.
    std::string key = "UI_PHASE_" + engine::assets::EnumName(phase);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

}  // namespace

void Vor_GameViewManager::Describe(engine::assets::TypeBuilder<Vor_GameViewManager>& t) {
    t.Base<GameViewManager>()
        .Field("_buttonMonsterMenu", &Vor_GameViewManager::_buttonMonsterMenu)
        .Field("_buttonItemsMenu", &Vor_GameViewManager::_buttonItemsMenu)
        .Field("_buttonMainMenu", &Vor_GameViewManager::_buttonMainMenu)
        .Field("_buttonOptions", &Vor_GameViewManager::_buttonOptions)
        .Field("_buttonEndPhase", &Vor_GameViewManager::_buttonEndPhase)
        .Field("_itemViewManager", &Vor_GameViewManager::_itemViewManager)
        .Field("_monsterViewManager", &Vor_GameViewManager::_monsterViewManager)
        .Field("_inGameMenuManager", &Vor_GameViewManager::_inGameMenuManager)
        .Field("_inGameOptionsManager", &Vor_GameViewManager::_inGameOptionsManager)
        .Field("_phaseTransitioner", &Vor_GameViewManager::_phaseTransitioner)
        .Field("_tweenAlpha", &Vor_GameViewManager::_tweenAlpha)
        .Field("_labelCurrentPhase", &Vor_GameViewManager::_labelCurrentPhase);
}

Vor_GameViewManager* Vor_GameViewManager::Live() {
    // The published instance may be another kind of game view; the cast then gives null, and
    // callers treat that like having no HUD.
    return InstanceExists() ? dynamic_cast<Vor_GameViewManager*>(s_instance.get()) : nullptr;
}

// --- static operations ---

void Vor_GameViewManager::SetPhaseLabel(GamePhase phase) {
    Vor_GameViewManager* m = Live();
    if (!m || !m->_labelCurrentPhase) return;
    const LocalizationPacket packet(PhaseLabelKey(phase));
    m->_labelCurrentPhase->UpdateLocalization(&packet);
}

void Vor_GameViewManager::Show(bool /*tween*/) {
    Vor_GameViewManager* m = Live();
    if (!m) return;
    if (m->_tweenAlpha) QorTools::ResetPlayForward(m->_tweenAlpha.get());
    else m->gameObject()->SetActive(true);
}

void Vor_GameViewManager::Hide(bool /*tween*/) {
    Vor_GameViewManager* m = Live();
    if (!m) return;
    // The drawers are hidden only in the fade branch; the other one just switches the HUD's object
    // off.
    if (m->_tweenAlpha) {
        QorTools::ResetPlayReverse(m->_tweenAlpha.get());
        Vor_MonsterMenuViewManager::Hide();
        Vor_ItemMenuViewManager::Hide();
    } else {
        m->gameObject()->SetActive(false);
    }
}

void Vor_GameViewManager::SetPhaseButtonVisibility(bool isVisible) {
    Vor_GameViewManager* m = Live();
    if (m && m->_buttonEndPhase) m->_buttonEndPhase->gameObject()->SetActive(isVisible);
}

bool Vor_GameViewManager::CanClickHUD() {
    // The message and camera tests come first and need no HUD; without one, only the test of the
    // drawer's message is skipped, and the lock and the puzzle still count.
    if (Vor_Globals::IsShowingMessage() || Qor::Common::CameraController::IsCameraMoving()) return false;
    Vor_GameViewManager* m = Live();
    if (m && m->_monsterViewManager && m->_monsterViewManager->IsShowingMessage()) return false;
    if (Vor_MonsterMenuViewManager::IsLocked()) return false;
    return !Qor::Vor::PuzzleViewController::IsVisible();
}

const char* Vor_GameViewManager::EndPhaseKey() {
    // Any phase but Mythos gets the investigator question.
    return GameController::CurrentPhase() == GamePhase::Mythos ? kEndMythosPhase : kEndInvestigatorPhase;
}

// --- wiring ---

void Vor_GameViewManager::Register() {
    // Unhooking first keeps a second Register from hooking a handler twice, which would make one
    // click act twice.
    Unregister();
    GameViewManager::Register();
    Wire(true);
}

void Vor_GameViewManager::Unregister() {
    GameViewManager::Unregister();
    Wire(false);
    // Start adds this hook, not Wire, so it is removed apart from the others.
    if (GameController* c = GameController::Instance()) c->PhaseChanged.Remove(this, &Vor_GameViewManager::PhaseChanged);
}

// One table serves both directions, so a button added to it is hooked and unhooked alike. Unset
// buttons and drawers are skipped.
void Vor_GameViewManager::Wire(bool add) {
    using Handler = void (Vor_GameViewManager::*)(GameViewButton*);
    const std::pair<GameViewButton*, Handler> buttons[] = {
        {_buttonMainMenu.get(), &Vor_GameViewManager::OnMainMenuClicked},
        {_buttonMonsterMenu.get(), &Vor_GameViewManager::OnMonsterMenuClicked},
        {_buttonItemsMenu.get(), &Vor_GameViewManager::OnItemsMenuClicked},
        {_buttonEndPhase.get(), &Vor_GameViewManager::OnEndPhaseClicked},
        {_buttonOptions.get(), &Vor_GameViewManager::OnOptionsClicked},
    };
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        if (add) button->Clicked.Add(this, handler);
        else button->Clicked.Remove(this, handler);
    }
    using Glow = void (Vor_GameViewManager::*)(bool);
    auto follow = [this, add](engine::Event<bool>* visibility, Glow handler) {
        if (!visibility) return;
        if (add) visibility->Add(this, handler);
        else visibility->Remove(this, handler);
    };
    follow(_monsterViewManager ? &_monsterViewManager->VisibilityChanged : nullptr,
           &Vor_GameViewManager::OnMonsterMenuVisibilityChanged);
    follow(_itemViewManager ? &_itemViewManager->VisibilityChanged : nullptr, &Vor_GameViewManager::OnItemsMenuVisibilityChanged);
}

void Vor_GameViewManager::Start() {
    if (GameController* c = GameController::Instance()) {
        // Removing first leaves a single hook even if one was there already.
        c->PhaseChanged.Remove(this, &Vor_GameViewManager::PhaseChanged);
        c->PhaseChanged.Add(this, &Vor_GameViewManager::PhaseChanged);
    }
}

// --- handlers ---

void Vor_GameViewManager::OnMainMenuClicked(GameViewButton*) {
    AudioController::PlaySound(SoundID::UI_Button1);
    // The menu set on this component goes first; the shared instance is the fallback. There is no
    // CanClickHUD test here, so the menu can be asked for even during a message or a puzzle.
    Vor_InGameMenuManager* menu = _inGameMenuManager ? _inGameMenuManager.get() : Vor_InGameMenuManager::Instance();
    if (menu) menu->ShowMenu();
}

void Vor_GameViewManager::OnOptionsClicked(GameViewButton*) {
    if (CanClickHUD() && _inGameOptionsManager) _inGameOptionsManager->Show();
}

void Vor_GameViewManager::OnMonsterMenuClicked(GameViewButton*) {
    if (!CanClickHUD()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    Vor_MonsterMenuViewManager::ToggleVisibility();
}

void Vor_GameViewManager::OnItemsMenuClicked(GameViewButton*) {
    if (!CanClickHUD()) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    Vor_ItemMenuViewManager::ToggleVisibility();
}

void Vor_GameViewManager::OnEndPhaseClicked(GameViewButton*) {
    if (!CanClickHUD()) return;
    // Open drawers are closed before the question appears, and a "no" does not open them again.
    if (Vor_MonsterMenuViewManager::IsVisible()) Vor_MonsterMenuViewManager::Hide();
    if (Vor_ItemMenuViewManager::IsVisible()) Vor_ItemMenuViewManager::Hide();
    AudioController::PlaySound(SoundID::UI_Button1);
    MessageViewManager::ShowConfirmCancel(
        LocalizationPacket(EndPhaseKey()), ConfirmCancelLocalization(kConfirm, kCancel), Qor::Common::PopupStyle(),
        Qor::Common::PopupPlacement(false, Qor::Common::PopupPlacement::PopupCenterOn::Center, {}),
        [self = engine::Ref<Vor_GameViewManager>(this)](bool confirmed) {
            // The answer arrives later, when the HUD may be gone, so the lambda holds a reference
            // it can test rather than a bare this.
            if (Vor_GameViewManager* m = self.get()) m->OnEndPhaseDecision(confirmed);
        });
}

void Vor_GameViewManager::OnEndPhaseDecision(bool confirmed) {
    // The question is hidden on either answer.
    MessageViewManager::Hide();
    if (!confirmed) return;
    // Time has passed since the click, so the drawer's message and lock are tested again; a "yes"
    // given while one of them holds is dropped without a log entry.
    if (_monsterViewManager && _monsterViewManager->IsShowingMessage()) return;
    if (Vor_MonsterMenuViewManager::IsLocked()) return;
    // Both entries are written before the phase ends, because EndPhaseKey reads the current phase
    // and could otherwise give the next one's question.
    Vor_MasterMessageCache::AddMessage(GameData::Round(), EndPhaseKey());
    Vor_MasterMessageCache::AddMessage(GameData::Round(), kConfirm);
    GameController::EndCurrentPhase(true);
}

void Vor_GameViewManager::FollowVisibility(GameViewButton* button, bool isVisible) {
    if (!button) return;
    // The glow is the first alpha fade below the button, hidden ones included.
    engine::ui::TweenAlpha* glow = nullptr;
    for (engine::ui::TweenAlpha* t : button->gameObject()->GetComponentsInChildren<engine::ui::TweenAlpha>(true)) {
        // The search can also return a fade on the button itself, which is passed over; only one
        // on another object below it counts.
        if (t->gameObject() != button->gameObject()) {
            glow = t;
            break;
        }
    }
    if (!glow) return;
    // Activated before the replay, so that the fade starts on an active object; hiding switches it
    // off at once with no fade out.
    glow->gameObject()->SetActive(isVisible);
    if (isVisible) QorTools::ResetPlayForward(glow);
}

void Vor_GameViewManager::OnMonsterMenuVisibilityChanged(bool isVisible) { FollowVisibility(_buttonMonsterMenu.get(), isVisible); }

void Vor_GameViewManager::OnItemsMenuVisibilityChanged(bool isVisible) { FollowVisibility(_buttonItemsMenu.get(), isVisible); }

void Vor_GameViewManager::PhaseChanged(GamePhase newPhase) {
    // A phase other than these two plays no banner but still updates the label, as does a HUD with
    // no banner set.
    if (Vor_GamePhaseTransition* banner = _phaseTransitioner.get()) {
        if (newPhase == GamePhase::Investigator) banner->BeginInvestigatorPhase();
        else if (newPhase == GamePhase::Mythos) banner->BeginMythosPhase();
    }
    SetPhaseLabel(newPhase);
}
