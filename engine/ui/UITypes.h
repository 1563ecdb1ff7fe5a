#pragma once
// Registers the toolkit's components with the type registry, so scene and template files can
// build interfaces: "UIRoot", "UIRect", "UIPanel", "UILabel", "UISprite", "UIButton", ... (the C++
// class names), with their fields as the classes' Describe functions give them.

namespace engine::ui {

/// Once at start-up, on the main thread, after RegisterRenderTypes. Calling it again does nothing.
void RegisterUITypes();

}  // namespace engine::ui
