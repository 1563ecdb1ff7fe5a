#pragma once
// Base of every engine object (game objects and components): an id, a name, and a life token
// that handles (`Ref`) watch, so a destroyed object reads as null instead of dangling.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/detail/LifeToken.h"

namespace engine {

using InstanceId = std::uint64_t;

class Object {
public:
    Object();
    Object(const Object& other);  ///< a copy is a new object: new id, new life
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    InstanceId GetInstanceID() const { return id_; }
    /// False once the object is destroyed (or its destruction has been carried out).
    bool IsAlive() const { return life_->alive; }

    virtual const std::string& name() const = 0;

private:
    friend std::shared_ptr<detail::LifeToken> detail::LifeOf(const Object*);
    friend class World;
    InstanceId id_;
    std::shared_ptr<detail::LifeToken> life_;
};

/// Schedules the object for destruction at the end of the frame (after `delaySeconds` of game time).
void Destroy(Object* object, float delaySeconds = 0.0f);
/// Destroys at once: OnDisable, then OnDestroy, then the object is freed.
void DestroyImmediate(Object* object);

}  // namespace engine

/// By address, never by reading the object: a table may rehash while one of its keys is freed.
template <>
struct std::hash<engine::Object*> {
    std::size_t operator()(const engine::Object* o) const noexcept { return std::hash<const void*>()(o); }
};
