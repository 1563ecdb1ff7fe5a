#pragma once
// Registers the framework's interface components for scene files: the app's labels, pop-up
// lists, tables, page indicator, state-machine click proxy, tween-driven panels and board buttons.

namespace Qor::Common {

/// Once at start-up, after engine::ui::RegisterUITypes. Calling it again does nothing.
void RegisterWidgetTypes();

}  // namespace Qor::Common
