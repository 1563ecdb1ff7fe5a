#pragma once
// Pool<T>: a fixed ring of reusable scene objects made from one template file on the pool's
// first frame, so nothing is created or destroyed while playing. T is a component of the
// template. Spawns take the slots in turn (slot 1 first after building, slot 0 last in each
// round); a pool whose IsInUse says an instance is still shown passes over it.
//
// In files: {"type": "<pool type>", "_prefab": "Templates/Highlight", "_poolSize": 10}

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/ResourceRef.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Tools/DebugBehaviour.h"
#include "framework/Tools/QorTools.h"

template <class T>
class Pool : public engine::Behaviour {
public:
    using SpawnObjectDelegate = std::function<void(T*)>;

    template <class D>
    static void Describe(engine::assets::TypeBuilder<D>& t) {
        t.Field("_prefab", &Pool::_prefab).Field("_poolSize", &Pool::_poolSize);
    }

    /// The template file (a resource path) and the number of instances; read when the pool builds.
    void SetPrefab(std::string templatePath) { _prefab.SetPath(std::move(templatePath)); }
    void SetPoolSize(int size) { _poolSize = size; }

    void SpawnObject(const glm::vec3& worldPosition, const glm::quat& rotation) {
        SpawnObjectFromPool(worldPosition, rotation, nullptr);
    }
    void SpawnObject(const glm::vec3& worldPosition, const glm::quat& rotation, float delay) {
        SpawnObject(worldPosition, rotation, delay, nullptr);
    }
    /// With `delay` > 0 waits that many seconds of game time, then spawns; otherwise at once.
    void SpawnObject(const glm::vec3& worldPosition, const glm::quat& rotation, float delay, SpawnObjectDelegate callback) {
        if (delay > 0.0f)
            StartCoroutine(CoroutineSpawn(worldPosition, rotation, delay, std::move(callback)));
        else
            SpawnObjectFromPool(worldPosition, rotation, callback);
    }

    void ResetPool() {
        for (auto& slot : _pool)
            if (T* t = slot.get()) ResetObject(t);
    }

    /// Moves the instance back under the pool parent, keeping its world placement.
    virtual void ResetObject(T* objectToReset) {
        if (objectToReset && _poolParent) objectToReset->transform()->SetParent(_poolParent->transform(), true);
    }

    const std::vector<engine::Ref<T>>& Instances() const { return _pool; }
    engine::GameObject* PoolParent() const { return _poolParent.get(); }

    void Start() override { BuildPool(); }

protected:
    /// Activates a just spawned instance.
    virtual void StartNewObject(T* newObject) = 0;
    /// A hook after building.
    virtual void InitializePool(engine::GameObject* /*poolParent*/) {}
    /// Whether a spawn must pass over this instance (still shown); none is in the base.
    virtual bool IsInUse(T* /*instance*/) const { return false; }
    /// Forgets the template and the pool parent; the instances go with their scene.
    void OnDestroy() override {
        _prefab = {};
        _poolParent.reset();
    }

    engine::assets::ResourceRef<engine::assets::Template> _prefab;
    int _poolSize = 10;
    std::vector<engine::Ref<T>> _pool;
    int _index = 0;
    engine::Ref<engine::GameObject> _poolParent;

private:
    void BuildPool() {
        const engine::assets::Template* file = _prefab.Get();
        if (!file) {
            DebugBehaviour::LogWarning("No prefab for pool");
            return;
        }
        if (_poolSize <= 0) {
            DebugBehaviour::LogWarning("Invalid Pool Size given");
            return;
        }
        _pool.assign(static_cast<std::size_t>(_poolSize), engine::Ref<T>());
        _poolParent = engine::GameObject::Create("Pool Parent: " + QorTools::FullTypeName<T>());
        const glm::vec3 at = transform()->position();
        for (auto& slot : _pool) {
            engine::GameObject* copy = engine::Instantiate(*file, at, glm::quat(1, 0, 0, 0));
            if (!copy) continue;
            slot = copy->GetComponent<T>();
            if (T* t = slot.get()) ResetObject(t);
        }
        _index = 0;
        InitializePool(_poolParent.get());
    }

    void SpawnObjectFromPool(const glm::vec3& worldPosition, const glm::quat& rotation, const SpawnObjectDelegate& callback) {
        if (_pool.empty()) return;
        const int n = static_cast<int>(_pool.size());
        // Advance before use; pass over instances still in use, at most one round.
        T* instance = nullptr;
        for (int tries = 0; tries < n; ++tries) {
            _index = _index + 1 >= n ? 0 : _index + 1;
            instance = _pool[static_cast<std::size_t>(_index)].get();
            if (!instance || !IsInUse(instance)) break;
            instance = nullptr;
        }
        if (!instance) {
            if (!_pool[static_cast<std::size_t>(_index)].get()) return;
            DebugBehaviour::LogWarning("Every pool instance is in use: " + QorTools::FullTypeName<T>());
            return;
        }
        instance->transform()->SetPositionAndRotation(worldPosition, rotation);
        if (callback) callback(instance);
        StartNewObject(instance);
    }

    engine::Routine CoroutineSpawn(glm::vec3 worldPosition, glm::quat rotation, float delay, SpawnObjectDelegate callback) {
        co_await engine::WaitForSeconds{delay};
        SpawnObjectFromPool(worldPosition, rotation, callback);
    }
};
