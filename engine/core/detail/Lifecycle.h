#pragma once
// The bookkeeping behind the frame loop: scenes, per-frame lists, pending starts, destruction.
// Owned by World; everything here runs on the main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace engine::detail {

class Lifecycle {
public:
    enum List : int { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2, kPendingStart = 3 };

    Lifecycle();
    ~Lifecycle();
    /// Destroys every object of every scene, with their callbacks.
    void Teardown();

    // --- scenes ---
    Scene* CreateScene(const std::string& name);
    Scene* Persistent();
    Scene* active = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;  ///< loaded, in load order
    /// Where new root objects go while a scene is being built (else the active scene).
    Scene* buildTarget = nullptr;
    void UnloadScene(Scene* scene);

    // --- objects ---
    GameObject* NewObject(std::string name, Transform* parent, Scene* scene);
    void AttachRoot(std::unique_ptr<GameObject> go, Scene* scene);
    std::unique_ptr<GameObject> Detach(GameObject* go);
    void OnComponentAdded(Component* c);
    /// After an object's hierarchy activity changed from `wasActive`.
    void OnActivityChanged(GameObject* go, bool wasActive);
    void RefreshBehaviour(Behaviour* b);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void QueueDestroy(Object* object, double atGameTime);
    void RunDueDestroys(double gameTime);
    void FreeDead();
    std::size_t liveObjects() const { return live_; }
    static const ComponentTypeInfo* TypeOf(const Component& c);
    static void NotifyCloned(Component* c, const CloneMap& map);

    // --- build scopes: callbacks wait until the whole tree is built ---
    int buildDepth = 0;
    std::vector<Ref<GameObject>> built;
    void FinishBuild();

    // --- per-frame lists ---
    void AddTo(List list, Behaviour* b);
    void RemoveFrom(List list, Behaviour* b);
    void RemoveFromAll(Behaviour* b);
    void RunStarts();
    void RunList(List list);
    void CompactLists();
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);

private:
    void AwakenObject(GameObject* go);
    void DisableTree(GameObject* go, bool stopRoutines);
    /// DestroyNow without taking the object out of its parent or scene; false when it was dead or
    /// being destroyed already.
    bool DestroyInPlace(GameObject* go);
    /// Hands every root of the scene to the frame's end to be freed; the scene is left empty.
    void ReleaseRoots(Scene& scene);
    void DestroyTreeCallbacks(GameObject* go);
    void KillTree(GameObject* go);

    std::vector<Behaviour*> lists_[4];
    std::size_t holes_[4] = {};
    struct Pending {
        Ref<Object> object;
        double at;
    };
    std::vector<Pending> destroyQueue_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    std::unique_ptr<Scene> persistent_;
    int nextSceneHandle_ = 1;
    std::size_t live_ = 0;
};

}  // namespace engine::detail
