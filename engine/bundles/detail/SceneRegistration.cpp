/*
 * Registers a bundle's scenes with the SceneManager as builders that read nothing until called. A
 * builder then locks the bundle, loads the scene's text, parses it and fills the target; the first
 * step that fails ends the build with its error.
 */
#include "engine/bundles/detail/SceneRegistration.h"

#include "engine/assets/SceneFiles.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/core/Scene.h"

namespace engine::bundles::detail {

namespace {

Result<void> BuildScene(const std::weak_ptr<AssetBundle>& weak, const std::string& bundleName,
                        const std::string& path, Scene& target) {
    auto bundle = weak.lock();
    if (!bundle || bundle->isUnloaded())
        return MakeError("scene '" + path + "' is in bundle '" + bundleName + "', which is unloaded");
    auto text = bundle->LoadBytes(path);
    if (!text) return text.error();
    auto scene = assets::SceneFile::FromText(text.value(), bundleName + "/" + path);
    if (!scene) return scene.error();
    return assets::MakeSceneBuilder(std::move(scene).value())(target);
}

}  // namespace

void RegisterScenes(const std::shared_ptr<AssetBundle>& bundle) {
    std::weak_ptr<AssetBundle> weak = bundle;
    for (const std::string& path : bundle->GetAllScenePaths()) {
        // The weak pointer keeps these builders from holding the bundle in memory; the copied name
        // lets the error still give it once the bundle is gone.
        SceneBuilder builder = [weak, bundleName = bundle->name(), path](Scene& target) {
            return BuildScene(weak, bundleName, path, target);
        };
        SceneManager::RegisterScene(SceneNameOfPath(path), builder);
        SceneManager::RegisterScene(path, builder);
    }
}

}  // namespace engine::bundles::detail
