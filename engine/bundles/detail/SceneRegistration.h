#pragma once
// While a scene bundle is loaded, the SceneManager can load its scenes by name and by path.

#include <memory>

namespace engine::bundles {
class AssetBundle;
}

namespace engine::bundles::detail {

/// Registers each scene of `bundle` with the SceneManager (a later bundle with the same scene
/// name takes over). The registrations hold the bundle weakly: once it is unloaded or freed,
/// loading one of its scenes fails with an error that names the bundle.
void RegisterScenes(const std::shared_ptr<AssetBundle>& bundle);

}  // namespace engine::bundles::detail
