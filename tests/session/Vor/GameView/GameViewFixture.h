#pragma once
// A session with a running game controller and the pieces of the game screen built in code: the
// HUD with its buttons, the monster drawer's stand-in with its message view, the in-game menu, the
// real message pop-up published by its manager, and a few texts. The drawers' locks and the log
// are cleared around every test.

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITypes.h"
#include "engine/ui/UIPanel.h"
#include "framework/Common/LocalizedTextWidget.h"
#include "framework/Common/WidgetTypes.h"
#include "framework/GameView/GameViewButton.h"
#include "play/Views/MessageView/MessageTypes.h"
#include "play/Views/MessageView/MessageViewManager.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "play/Vor/GameView/Vor_ItemMenuViewManager.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "play/Vor/MessageLog/MasterMessageCache.h"
#include "play/Vor/MessageLog/MessageLogView.h"
#include "session/GameController.h"
#include "session/Vor/GameView/Vor_GameViewManager.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "tests/session/Vor/SessionFixture.h"

namespace vortest {

inline constexpr const char* kGameViewTexts =
    "KEY,English\n"
    "END_INVESTIGATOR_PHASE,End investigators?\n"
    "END_MYTHOS_PHASE,End mythos?\n"
    "UI_CONFIRM,Yes\n"
    "UI_CANCEL,No\n"
    "UI_END_GAME,End it\n"
    "UI_PHASE_SETUP,Setting up\n"
    "UI_PHASE_INVESTIGATOR,Investigating\n"
    "UI_PHASE_MYTHOS,Mythos\n"
    "MENU_CONFIRM_END,Really end?\n"
    "MENU_CONFIRM_LOSE,Really lose?\n"
    "MENU_CONFIRM_QUIT,Really quit?\n"
    "MENU_CONFIRM_FIRE,Really burning?\n";

/// A message with a Next button, as a scenario action shows one.
inline void ShowMessage() {
    MessageViewManager::ShowNormal(LocalizationPacket("UI_CONFIRM"), {},
                                   Qor::Common::PopupPlacement(false, Qor::Common::PopupPlacement::PopupCenterOn::Center, {}),
                                   nullptr);
}

class GameViewFixture : public SessionFixture {
protected:
    GameViewFixture() {
        ResetStandIns();
        EXPECT_TRUE(engine::ui::Localization::LoadCsv(kGameViewTexts, "game view texts").ok());
        MakeMessagePopup();
    }
    ~GameViewFixture() override {
        ResetStandIns();
        engine::ui::Localization::Reset();
    }
    static void ResetStandIns() {
        MessageViewManager::Hide();
        Vor_MonsterMenuViewManager::SetIsLocked(false);
        Vor_ItemMenuViewManager::SetIsLocked(false);
        Qor::Common::MasterMessageCache::Clear();
        Vor_GameViewManager::ShowDebugInfo = false;
    }

    /// The message pop-up from its template, in a full-screen place, published by its manager.
    void MakeMessagePopup() {
        engine::RegisterRenderTypes();
        engine::ui::RegisterUITypes();
        Qor::Common::RegisterWidgetTypes();
        RegisterMessageTypes();
        auto popupTemplate = engine::assets::Resources::Load<engine::assets::Template>("Templates/Messages/MessagePopup");
        ASSERT_TRUE(popupTemplate);
        auto* place = Child("MessagePopupPlace", nullptr);
        const auto built = engine::assets::InstantiateChecked(*popupTemplate, place->transform());
        ASSERT_TRUE(built.ok()) << (built.errors.empty() ? "no root" : built.errors.front().ToString());
        popup = built.root->GetComponent<Vor_MessagePopup>();
        Child("Messages", nullptr)->AddComponent<MessageViewManager>()->_messagePopup = popup;
        world.Step();  // the manager hides the pop-up at its first frame
    }
    /// The key of the message the pop-up shows; "" when it is hidden.
    std::string ShownKey() const { return MessageViewManager::IsVisible() ? popup->ShownKey() : ""; }
    /// The caption of one of the pop-up's buttons.
    static std::string Caption(const Qor::Common::GameViewButton* button) {
        const auto* label = button->gameObject()->GetComponentInChildren<engine::ui::UILabel>(true);
        return label ? label->text() : "";
    }
    /// Answers the question shown once the buttons take input, as a tap on Confirm or Cancel does.
    void Answer(bool confirm) {
        world.StepSeconds(Vor_MessageButtonController::kInputDelaySeconds + 0.1);
        Vor_MessageButtonController* buttons = popup->_buttonController.get();
        if (confirm) {
            buttons->OnConfirmClicked(buttons->_buttonConfirm.get());
        } else {
            buttons->OnCancelClicked(buttons->_buttonCancel.get());
        }
    }

    Vor_MessagePopup* popup = nullptr;

    /// A session of two investigators, its controller, and the first frame (Setup).
    GameController* StartController() {
        GameData::Initialize(Record({1, 2}));
        AddGameData();
        auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        world.Step();
        return controller;
    }

    static engine::GameObject* Child(const char* name, engine::GameObject* parent, bool active = true) {
        auto* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->SetActive(active);
        return go;
    }
    static Qor::Common::GameViewButton* Button(const char* name, engine::GameObject* parent) {
        auto* go = Child(name, parent);
        go->AddComponent<engine::ui::UIEventTrigger>();
        return go->AddComponent<Qor::Common::GameViewButton>();
    }
    /// Clicks a HUD button as its trigger would.
    static void Click(Qor::Common::GameViewButton* button) { button->Clicked.Invoke(button); }

    /// A panel with an alpha fade from 0 to 1 over `seconds`, stopped.
    static engine::ui::TweenAlpha* FadedPanel(engine::GameObject* go, float seconds) {
        go->AddComponent<engine::ui::UIPanel>();
        auto* fade = go->AddComponent<engine::ui::TweenAlpha>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->setDuration(seconds);
        fade->setEnabled(false);
        return fade;
    }

    /// The in-game menu: the panel (with its fade) is the menu's own object, hidden once it initialises.
    Vor_InGameMenuManager* MakeMenu() {
        auto* go = Child("InGameMenu", nullptr, false);
        auto* fade = FadedPanel(go, 0.25f);
        auto* menu = go->AddComponent<Vor_InGameMenuManager>();
        menu->PanelTween = fade;
        menu->MainMenu = Child("MainMenu", go);
        menu->ConfirmationDialogue = Child("Confirmation", go, false);
        menu->ConfirmationMessage = Child("Message", menu->ConfirmationDialogue.get())->AddComponent<engine::ui::UILabel>();
        menu->LabelConfirmationDialogConfirm =
            Child("ConfirmLabel", menu->ConfirmationDialogue.get())->AddComponent<engine::ui::UILabel>();
        auto* save = Child("SaveAndQuit", menu->MainMenu.get());
        menu->ButtonSaveAndQuit = save->AddComponent<engine::ui::UIButton>();
        auto logTemplate = engine::assets::Resources::Load<engine::assets::Template>("Templates/Messages/MessageLog");
        EXPECT_TRUE(logTemplate);
        if (logTemplate) {
            const auto log = engine::assets::InstantiateChecked(*logTemplate, go->transform());
            EXPECT_TRUE(log.ok());
            if (log.root) menu->MessageLog = log.root->GetComponent<MessageLogView>();
        }
        go->SetActive(true);  // the interface root's switch: the menu initialises and hides
        return menu;
    }

public:
    struct Hud {
        Vor_GameViewManager* manager = nullptr;
        Qor::Common::GameViewButton *mainMenu = nullptr, *monsters = nullptr, *items = nullptr, *endPhase = nullptr,
                                    *options = nullptr;
        Vor_MonsterMenuViewManager* drawer = nullptr;
        engine::GameObject* drawerMessage = nullptr;
        Qor::Common::LocalizedTextWidget* label = nullptr;
        Vor_InGameMenuManager* menu = nullptr;
    };

protected:
    Hud MakeHud() {
        Hud h;
        h.menu = MakeMenu();
        auto* go = Child("HUD", nullptr, false);
        h.mainMenu = Button("MainMenu", go);
        h.monsters = Button("Monsters", go);
        h.items = Button("Items", go);
        h.endPhase = Button("EndPhase", go);
        h.options = Button("Options", go);
        auto* drawerGo = Child("MonsterDrawer", nullptr);
        h.drawer = drawerGo->AddComponent<Vor_MonsterMenuViewManager>();
        h.drawerMessage = Child("MessageView", drawerGo, false);
        h.drawer->MessageView = h.drawerMessage->AddComponent<Vor_MenuMessageView>();
        drawerGo->SetActive(true);  // shown: a drawer hides itself at its creation
        auto* labelGo = Child("PhaseLabel", go);
        labelGo->AddComponent<engine::ui::UILabel>();
        h.label = labelGo->AddComponent<Qor::Common::LocalizedTextWidget>();

        h.manager = go->AddComponent<Vor_GameViewManager>();
        h.manager->_buttonMainMenu = h.mainMenu;
        h.manager->_buttonMonsterMenu = h.monsters;
        h.manager->_buttonItemsMenu = h.items;
        h.manager->_buttonEndPhase = h.endPhase;
        h.manager->_buttonOptions = h.options;
        h.manager->_monsterViewManager = h.drawer;
        h.manager->_inGameMenuManager = h.menu;
        h.manager->_labelCurrentPhase = h.label;
        go->SetActive(true);  // initialises and wires itself
        world.Step();         // its first frame: the phase changes
        return h;
    }

    /// The texts logged under `round`, in order.
    static std::vector<std::string> Logged(int round) {
        std::vector<std::string> out;
        if (auto messages = Qor::Common::MasterMessageCache::GetMessages(round))
            for (const auto& m : *messages) out.push_back(m.Message + (m.Data ? " (mythos)" : ""));
        return out;
    }
};

}  // namespace vortest
