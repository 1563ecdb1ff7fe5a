/*
 * Registers layout, widget and control types in that order; a static flag makes later calls
 * return.
 */
#include "engine/ui/UITypes.h"

#include "engine/ui/detail/Register.h"

namespace engine::ui {

void RegisterUITypes() {
    static bool done = false;
    if (done) return;
    done = true;
    detail::RegisterLayoutTypes();
    detail::RegisterWidgetTypes();
    detail::RegisterControlTypes();
}

}  // namespace engine::ui
