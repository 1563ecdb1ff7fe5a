#pragma once

#include <memory>

namespace engine {
class Object;
namespace detail {

/// Shared between an engine object and every handle to it; cleared when the object dies.
struct LifeToken {
    bool alive = true;
};

std::shared_ptr<LifeToken> LifeOf(const Object* object);

}  // namespace detail
}  // namespace engine
