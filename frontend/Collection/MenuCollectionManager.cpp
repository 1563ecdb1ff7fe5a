/*
 * Switches the collection menu's pages by hiding all of them and then activating at most one. The
 * menu's own object is switched apart from the pages: opening turns it on, and closing turns it
 * off without touching them. A reopened menu still begins on the start page, because opening
 * resets the pages.
 */
#include "frontend/Collection/MenuCollectionManager.h"

#include "framework/Common/Audio/AudioController.h"

namespace Qor::Vor {

using Common::AudioController;
using Common::SoundID;

void MenuCollectionManager::Describe(engine::assets::TypeBuilder<MenuCollectionManager>& t) {
    t.Field("MainMenu", &MenuCollectionManager::MainMenu)
        .Field("Edition2ndMenu", &MenuCollectionManager::Edition2ndMenu)
        .Field("Edition1stMenu", &MenuCollectionManager::Edition1stMenu)
        .Method("ShowCollectionMenu", &MenuCollectionManager::ShowCollectionMenu)
        .Method("Hide", &MenuCollectionManager::Hide)
        .Method("ShowMainMenu", &MenuCollectionManager::ShowMainMenu)
        .Method("ShowEdition2ndMenu", &MenuCollectionManager::ShowEdition2ndMenu)
        .Method("ShowEdition1stMenu", &MenuCollectionManager::ShowEdition1stMenu);
}

void MenuCollectionManager::HideAllMenus() {
    for (auto* page : {&MainMenu, &Edition2ndMenu, &Edition1stMenu})
        if (engine::GameObject* go = page->get()) go->SetActive(false);
}

void MenuCollectionManager::ShowCollectionMenu() {
    AudioController::PlaySound(SoundID::UI_Button1);
    gameObject()->SetActive(true);
    HideAllMenus();
    if (engine::GameObject* go = MainMenu.get()) go->SetActive(true);
}

// The pages are hidden before the null check, so a null page leaves the menu open but blank, with
// no sound. ShowCollectionMenu does not come through here and plays its sound even if MainMenu is
// unset.
void MenuCollectionManager::ShowMenu(engine::GameObject* menu) {
    HideAllMenus();
    if (!menu) return;
    AudioController::PlaySound(SoundID::UI_Button1);
    menu->SetActive(true);
}

void MenuCollectionManager::Hide() {
    gameObject()->SetActive(false);
    AudioController::PlaySound(SoundID::UI_Button1);
}

}  // namespace Qor::Vor
