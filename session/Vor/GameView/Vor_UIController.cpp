/*
 * Brings up the game scene's panels and applies the text-size preference to the message views.
 * Awake switches the panels on first and then destroys the developer console. SetMessageFontSize
 * turns the preference string into one of two fixed sizes and hands the same values to the monster
 * panel's message view and the message popup, so both show text alike.
 */
#include "session/Vor/GameView/Vor_UIController.h"

#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorPlayerPrefs.h"
#include "play/Vor/GameView/Popups/Vor_MessagePopup.h"
#include "play/Vor/GameView/Vor_MonsterMenuViewManager.h"
#include "session/Vor/GameView/Vor_InGameMenuManager.h"
#include "session/Vor/Vor_Globals.h"

namespace {

constexpr const char* kPrefFont = "PREF_FONT";

struct TextSize {
    int fontSize;
    int width;
};
// Font size and text width change together: 24 goes with 664, and the larger 28 gets the wider
// 825.
constexpr TextSize kDefaultSize{24, 664};
constexpr TextSize kLargeSize{28, 825};
constexpr int kThaiLineSpacing = 12;

// Tests the whole hierarchy, so an object that is itself on but sits under an inactive parent
// still gets the SetActive call.
void Activate(engine::GameObject* go) {
    if (go && !go->activeInHierarchy()) go->SetActive(true);
}

}  // namespace

void Vor_UIController::Describe(engine::assets::TypeBuilder<Vor_UIController>& t) {
    t.Field("HUD", &Vor_UIController::HUD)
        .Field("MessagePopup", &Vor_UIController::MessagePopup)
        .Field("ItemsPanel", &Vor_UIController::ItemsPanel)
        .Field("MonsterPanel", &Vor_UIController::MonsterPanel)
        .Field("InGameMenu", &Vor_UIController::InGameMenu)
        .Field("PhaseTransition", &Vor_UIController::PhaseTransition)
        .Field("PuzzleView", &Vor_UIController::PuzzleView)
        .Field("DeveloperConsole", &Vor_UIController::DeveloperConsole);
}

void Vor_UIController::Awake() {
    // Each panel's own creation runs as it is switched on, so it publishes itself.
    Activate(HUD.get());
    if (MessagePopup) Activate(MessagePopup->gameObject());
    Activate(ItemsPanel.get());
    if (MonsterPanel) Activate(MonsterPanel->gameObject());
    if (InGameMenu) Activate(InGameMenu->gameObject());
    Activate(PhaseTransition.get());
    Activate(PuzzleView.get());

    // The developer console never runs beside the game's interface.
    if (DeveloperConsole) {
        engine::Destroy(DeveloperConsole.get());
    } else if (engine::GameObject* console = engine::GameObject::Find(kDeveloperConsoleName)) {
        // The lookup by name is reached only when the reference is unset.
        engine::Destroy(console);
    }
}

void Vor_UIController::SetMessageFontSize(const std::string& fontsize) {
    TextSize size = kDefaultSize;
    if (fontsize == kLargeTextSize) {
        size = kLargeSize;
    } else if (fontsize != kDefaultTextSize) {
        // An unknown value, say "BIG", keeps the 24/664 chosen above, and the stored preference is
        // rewritten so that the next read finds a known one.
        DebugBehaviour::Log("Invalid font size: " + fontsize + " - Setting size to default size");
        QorPlayerPrefs::SetString(kPrefFont, kDefaultTextSize);
    }
    const int spacing = Vor_Globals::IsThai() ? kThaiLineSpacing : 0;
    if (MonsterPanel && MonsterPanel->MessageView) MonsterPanel->MessageView->SetTextSize(size.fontSize, size.width, spacing);
    if (MessagePopup) MessagePopup->SetTextSize(size.fontSize, size.width, spacing);
}
