#pragma once
// The rebuild of one layout root (see Layout.h for the order of the four steps), and the reads
// of an object's layout sizes that the groups use.

namespace engine {
class GameObject;
}

namespace engine::ui {
class UIRect;
}

namespace engine::ui::detail {

void RebuildLayout(UIRect* root);

}  // namespace engine::ui::detail
