/*
 * Loads a scene in a coroutine and keeps a shared flag raised until the load ends.
 */
#include "framework/Common/Cutscene/LevelLoader.h"

#include "engine/core/Scene.h"

namespace Qor::Common {

engine::Routine LevelLoader::CoroutineLoadScene(std::string levelToLoad, bool /*showTransition*/,
                                                SceneLoadFinishedDelegate callbackFinished) {
    // Raised before the wait, so the half second already counts as loading. The name is taken by
    // value because the coroutine outlives the call.
    s_isLoadingLevel = true;
    co_await engine::WaitForSeconds{0.5f};
    auto load = engine::SceneManager::LoadSceneAsync(levelToLoad, engine::LoadSceneMode::Single);
    if (load) co_await load;
    // Lowered before the callback, which therefore sees no load under way.
    s_isLoadingLevel = false;
    if (callbackFinished) callbackFinished();
}

engine::Routine LevelLoader::CoroutineAdditiveLoadScene(std::string levelToLoad) {
    s_isLoadingLevel = true;
    auto load = engine::SceneManager::LoadSceneAsync(levelToLoad, engine::LoadSceneMode::Additive);
    if (load) co_await load;
    s_isLoadingLevel = false;
}

}  // namespace Qor::Common
