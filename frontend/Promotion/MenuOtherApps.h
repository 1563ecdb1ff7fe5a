#pragma once
// MenuOtherApps: the promotion menu: the maker's other products as StoreItem buttons among its
// children. Their small pictures load together when the menu opens and are released when it closes.

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/assets/TypeBuilder.h"

namespace Qor::Vor {

class MenuOtherApps : public engine::Behaviour {
public:
    static void Describe(engine::assets::TypeBuilder<MenuOtherApps>& t);

    /// Bound to the title's sub-menu.
    void Show();
    /// Bound to the menu's close control.
    void Hide();

private:
    engine::Routine CoroutineLoadImages();
};

}  // namespace Qor::Vor
