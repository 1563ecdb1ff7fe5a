#pragma once
// Scene-tree helpers of the services library.

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace VelmoraNet::Utils::Extensions {

class TransformExtension {
public:
    /// Destroys (at the end of the frame) the object of every direct child, then detaches them all.
    static void RemoveAllChildren(engine::Transform* node);

    /// Shows or hides a part of the tree: the node's renderer and its interface widget are enabled
    /// to `show` (a disabled widget is not drawn); a node with an interface panel has the panel
    /// enabled to `show` and ends there, any other node goes on into its children, depth first.
    static void Show(engine::Transform* node, bool show);

    /// A routine: sets the scale to the rest scale × `bounceFactor` and eases it back to rest over
    /// 0.3 s of frame time, whatever the duration; it ends at the first resumption after more than
    /// `duration` seconds (the first step always runs). The rest scale is `idleScale`, else (1, 1, 1).
    /// Start it on a behaviour of your choice; it stops by itself when the node dies.
    static engine::Routine Bounce(engine::Ref<engine::Transform> node, float bounceFactor, float duration,
                                  std::optional<glm::vec3> idleScale = std::nullopt);
};

}  // namespace VelmoraNet::Utils::Extensions
