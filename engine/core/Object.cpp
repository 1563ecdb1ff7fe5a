/*
 * Gives each new object its id and life token, and hands destruction, queued or immediate, to the
 * current world's lifecycle, ignoring null and dead objects.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<InstanceId> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::LifeToken>()) {}
Object::Object(const Object&) : Object() {}
// Refs share the token, so they can still read the cleared flag after the object's memory is gone.
Object::~Object() { life_->alive = false; }

void Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    World& w = World::Current();
    // A negative delay counts as zero.
    w.lifecycle().QueueDestroy(object, Time::time() + std::max(0.0f, delaySeconds));
}

void DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    World& w = World::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        w.lifecycle().DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        w.lifecycle().DestroyNow(c);
    }
}

}  // namespace engine
