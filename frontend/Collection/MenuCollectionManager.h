#pragma once
// MenuCollectionManager: the collection menu of the title scene: a start page and the pages of
// the two editions' product lines, one shown at a time.

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Qor::Vor {

class MenuCollectionManager : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MenuCollectionManager>& t);

    engine::Ref<engine::GameObject> MainMenu;
    engine::Ref<engine::GameObject> Edition2ndMenu;
    engine::Ref<engine::GameObject> Edition1stMenu;

    /// Bound to the title's sub-menu: opens the menu on its start page.
    void ShowCollectionMenu();
    void Hide();
    /// Shows one page (none: every page hidden, silently).
    void ShowMenu(engine::GameObject* menu);

    // Scene files bind methods without arguments: one per page.
    void ShowMainMenu() { ShowMenu(MainMenu.get()); }
    void ShowEdition2ndMenu() { ShowMenu(Edition2ndMenu.get()); }
    void ShowEdition1stMenu() { ShowMenu(Edition1stMenu.get()); }

private:
    void HideAllMenus();
};

}  // namespace Qor::Vor
