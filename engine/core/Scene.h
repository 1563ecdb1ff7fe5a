#pragma once
// Scenes and the scene manager. Scenes are registered by name (built in code, or by a scene
// source such as the scene-file loader) and loaded singly or additively.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"

namespace engine {

class GameObject;
namespace detail {
class Lifecycle;
}

enum class LoadSceneMode { Single = 0, Additive = 1 };

class Scene {
public:
    Scene();
    ~Scene();
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    /// Root objects in order. Do not store the pointers past the current call.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class detail::Lifecycle;
    friend class Transform;
    std::string name_;
    std::string path_;
    int handle_ = 0;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

/// Fills a freshly created scene with its objects; an error fails the load (the objects made so
/// far stay, so content checks can report and the rest still plays).
using SceneBuilder = std::function<Result<void>(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Consulted for names that are not registered; gives nullopt for unknown scenes.
    static void SetSceneSource(std::function<std::optional<SceneBuilder>(const std::string& name)> source);
    static bool CanLoad(const std::string& name);
    /// Takes over LoadSceneAsync for names that are not registered in code (the scene-file loader
    /// reads and parses on a worker, then calls LoadScene on the main thread). A loader that gives
    /// null leaves the name to the default: LoadScene on the next frame.
    static void SetAsyncSceneLoader(
        std::function<std::shared_ptr<AsyncOperation>(const std::string& name, LoadSceneMode mode)> loader);

    /// Loads at once. Single mode first unloads every loaded scene except the persistent one.
    static Result<Scene*> LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads on a later frame; the operation's progress reaches 1 when the scene is in. With the
    /// operation's allowSceneActivation cleared, the scene is built only once it is set again.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Scene loaders: runs `activate` (on the main thread) once the load allows activation,
    /// checking once a frame; the load stands at 0.9 meanwhile.
    static void ActivateWhenAllowed(std::shared_ptr<AsyncOperation> op, std::function<void()> activate);
    static bool UnloadScene(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    static Scene* GetSceneAt(int index);
    /// The loaded scenes in load order, then the persistent scene when it holds objects.
    static std::vector<Scene*> LoadedScenes();
    static Scene* PersistentScene();

    static Event<Scene*, LoadSceneMode>& sceneLoaded();
    static Event<Scene*>& sceneUnloaded();
    static Event<Scene*, Scene*>& activeSceneChanged();
};

}  // namespace engine
