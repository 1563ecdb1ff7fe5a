/*
 * Loads, unloads and looks up scenes by name. Builders, the fallback source, the async loader and
 * the events sit in one process-wide registry, while the scenes and the active one belong to the
 * current world's lifecycle. A load finds its builder, unloads the old scenes in Single mode,
 * fills a new scene, settles which is active and then raises the events. The async calls post that
 * same work to the world and complete their operation once it has run.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Scene::Scene() = default;
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    // Destroyed roots can still be in the list until they are removed, so they are skipped.
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

namespace {

struct Registry {
    std::map<std::string, SceneBuilder> builders;
    std::function<std::optional<SceneBuilder>(const std::string&)> source;
    std::function<std::shared_ptr<AsyncOperation>(const std::string&, LoadSceneMode)> asyncLoader;
    Event<Scene*, LoadSceneMode> loaded;
    Event<Scene*> unloaded;
    Event<Scene*, Scene*> activeChanged;
};

// Built on first use, so scenes can be registered during static initialisation whatever the order
// of source files.
Registry& Reg() {
    static Registry r;
    return r;
}

// A registered builder wins over the source. The source is asked again on each lookup, so CanLoad
// calls it too.
std::optional<SceneBuilder> BuilderFor(const std::string& name) {
    auto& r = Reg();
    if (auto it = r.builders.find(name); it != r.builders.end()) return it->second;
    if (r.source) return r.source(name);
    return std::nullopt;
}

detail::Lifecycle& Life() { return World::Current().lifecycle(); }

}  // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Reg().builders[name] = std::move(builder);
}

void SceneManager::SetSceneSource(std::function<std::optional<SceneBuilder>(const std::string&)> source) {
    Reg().source = std::move(source);
}

bool SceneManager::CanLoad(const std::string& name) { return BuilderFor(name).has_value(); }

void SceneManager::SetAsyncSceneLoader(
    std::function<std::shared_ptr<AsyncOperation>(const std::string&, LoadSceneMode)> loader) {
    Reg().asyncLoader = std::move(loader);
}

Result<Scene*> SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    auto builder = BuilderFor(name);
    if (!builder) {
        std::string msg = "Scene '" + name + "' couldn't be loaded because it has not been registered";
        Log::Error(msg);
        return MakeError(msg);
    }
    auto& life = Life();
    if (mode == LoadSceneMode::Single) {
        while (!life.scenes.empty()) {
            Scene* old = life.scenes.back().get();
            life.UnloadScene(old);
            Reg().unloaded.Invoke(old);
        }
    }
    // Read after the Single-mode unloading, so listeners get what that left active, not the scene
    // active when the call began.
    Scene* previousActive = life.active;
    Scene* scene = life.CreateScene(name);
    Result<void> built;
    {
        BuildScope scope;
        // Saved and restored so that a builder which loads another scene gets its own target back
        // afterwards.
        Scene* outer = life.buildTarget;
        life.buildTarget = scene;
        built = (*builder)(*scene);
        life.buildTarget = outer;
    }
    // An additive load takes over as active only when no scene is active.
    if (mode == LoadSceneMode::Single || !life.active) life.active = scene;
    if (life.active != previousActive) Reg().activeChanged.Invoke(previousActive, life.active);
    Reg().loaded.Invoke(scene, mode);
    // A builder's error comes after the fact: the scene stays loaded and both events have been
    // raised, though the caller receives the error.
    if (!built) {
        Log::Error("Scene '" + name + "' loaded with errors: " + built.error().message);
        return built.error();
    }
    return scene;
}

namespace {

// Loads on the next frame so the caller's frame finishes first, as the engine host does.
class SceneLoadOperation : public AsyncOperation {};

}  // namespace

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Names with a registered builder bypass the async loader, and a loader that returns null
    // falls through to the builder path.
    if (Reg().asyncLoader && !Reg().builders.count(name))
        if (auto op = Reg().asyncLoader(name, mode)) return op;
    auto op = std::make_shared<SceneLoadOperation>();
    if (!CanLoad(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return nullptr;
    }
    op->SetProgress(0.1f);
    // The posted task holds the operation, so it lives until the load has run even if the caller
    // drops it.
    World::Current().Post([op, name, mode] {
        ActivateWhenAllowed(op, [op, name, mode] {
            (void)LoadScene(name, mode);
            op->SetProgress(1.0f);
            op->Complete();
        });
    });
    return op;
}

// While activation is held back, progress stays at 0.9 and the function posts itself again,
// testing the flag each time the task runs. Once allowed, activate runs exactly once.
void SceneManager::ActivateWhenAllowed(std::shared_ptr<AsyncOperation> op, std::function<void()> activate) {
    if (op->allowSceneActivation()) {
        activate();
        return;
    }
    op->SetProgress(0.9f);
    // The lambda is mutable because it moves its captures on into the next attempt.
    World::PostToCurrent([op = std::move(op), activate = std::move(activate)]() mutable {
        ActivateWhenAllowed(std::move(op), std::move(activate));
    });
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto& life = Life();
    if (!scene || !scene->isLoaded() || scene == life.Persistent()) return false;
    // At least one scene must remain: with two loaded either may go, with one the call only warns.
    // The persistent scene was already refused above.
    if (life.scenes.size() <= 1) {
        Log::Warning("Unloading the last loaded scene " + scene->name() + " is not supported");
        return false;
    }
    // Noted before unloading, which can change the active scene.
    Scene* wasActive = life.active;
    life.UnloadScene(scene);
    Reg().unloaded.Invoke(scene);
    // The previous scene is passed as null because it has just been unloaded.
    if (wasActive == scene) Reg().activeChanged.Invoke(nullptr, life.active);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    // Keeps the handle rather than the pointer, because the scene may be gone by the time the task
    // runs. The operation then still completes, with nothing unloaded.
    int handle = scene ? scene->handle() : 0;
    World::Current().Post([op, handle] {
        // LoadedScenes returns a separate vector, so unloading does not disturb this loop.
        for (Scene* s : LoadedScenes())
            if (s->handle() == handle) UnloadScene(s);
        op->SetProgress(1.0f);
        op->Complete();
    });
    return op;
}

Scene* SceneManager::GetActiveScene() { return Life().active; }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& life = Life();
    if (!scene || !scene->isLoaded() || scene == life.Persistent()) return false;
    // Choosing the scene that is already active succeeds without raising the event.
    if (scene == life.active) return true;
    Scene* previous = life.active;
    life.active = scene;
    Reg().activeChanged.Invoke(previous, scene);
    return true;
}

// When several scenes share a name, the first in the list is returned. The persistent scene is not
// searched.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : Life().scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Life().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
    auto& scenes = Life().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
    return scenes[static_cast<std::size_t>(index)].get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& life = Life();
    std::vector<Scene*> out;
    out.reserve(life.scenes.size() + 1);
    for (auto& s : life.scenes) out.push_back(s.get());
    Scene* p = life.Persistent();
    // The persistent scene comes last and only when it has roots, so this list can be one longer
    // than sceneCount().
    if (p->rootCount() > 0) out.push_back(p);
    return out;
}

Scene* SceneManager::PersistentScene() { return Life().Persistent(); }

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Reg().loaded; }
Event<Scene*>& SceneManager::sceneUnloaded() { return Reg().unloaded; }
Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return Reg().activeChanged; }

}  // namespace engine
