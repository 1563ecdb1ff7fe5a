#pragma once
// The registration steps of RegisterUITypes, one for each group of described components.

namespace engine::ui::detail {

void RegisterLayoutTypes();
void RegisterWidgetTypes();
void RegisterControlTypes();

}  // namespace engine::ui::detail
