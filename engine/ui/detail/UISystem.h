#pragma once
// The toolkit's frame work, plugged into the world's loop while any interface root is enabled:
//   Input phase (after the input module): the event system turns pointer and key input into events.
//   Layout phase: each root matches the window, rectangles catch up with re-parenting, widgets
//   that resize to their content do so, dirty layout roots are rebuilt (at most once a frame),
//   grids and tables reposition, and the draw lists are rebuilt with fresh geometry.
// Main thread only.

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Component;
class Transform;
}  // namespace engine

namespace engine::ui {
class IDeferredLayout;
class UIRect;
class UIRoot;
}  // namespace engine::ui

namespace engine::ui::detail {

class UISystem {
public:
    static void AddRoot(UIRoot* root);
    static void RemoveRoot(UIRoot* root);
    static const std::vector<UIRoot*>& roots();
    /// The interface camera (made with the first root, in the persistent scene); null without roots.
    static Camera* camera();

    /// The rectangle's size or content changed: its layout root is rebuilt this frame.
    static void MarkLayoutDirty(UIRect* rect);
    /// A child of `t`'s parent appeared, left or changed: the parent's layout is rebuilt.
    static void MarkLayoutDirtyAbove(Transform* t);
    /// Runs `target`'s reposition in this frame's Layout phase (once, however often asked).
    static void RequestReposition(IDeferredLayout* target, Component* component);
    /// True while layout roots are being rebuilt: size changes then do not mark anything.
    static bool rebuildingLayout();

    /// The Layout phase's work, also run by UIRoot::ForceUpdate.
    static void Update();
    /// Counts of the last Update, for tests and benchmarks.
    struct Stats {
        std::uint64_t layoutRebuilds = 0;
        std::uint64_t geometryRebuilds = 0;
        std::uint64_t widgetsDrawn = 0;
    };
    static Stats& stats();
};

}  // namespace engine::ui::detail
