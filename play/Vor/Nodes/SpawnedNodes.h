#pragma once
// What the monster and item registries share when they spawn a node at run time: the node's
// object, a child of the registry's object named uniquely from the model's name key, with a
// sprite renderer and the node component; and its place on the spawn point.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Tools/QorTools.h"
#include "session/Vor/Tiles/Vor_SpawnPoint.h"

namespace SpawnedNodes {

/// Every object under `root`, its own children first (not `root` itself).
inline void CollectDescendants(const engine::GameObject* root, std::vector<engine::GameObject*>& out) {
    for (const auto& child : root->children()) {
        out.push_back(child.get());
        CollectDescendants(child.get(), out);
    }
}

/// A new child of `owner` named `nameKey` (made unique among everything under `owner`; the
/// placeholder name when the key is empty), carrying a sprite renderer and a T.
template <class T>
T* Create(engine::GameObject* owner, const char* placeholder, const std::string& nameKey) {
    std::vector<engine::GameObject*> taken;
    CollectDescendants(owner, taken);
    engine::GameObject* object = engine::GameObject::Create(placeholder, owner->transform());
    object->setName(QorTools::GetUniqueName(nameKey.empty() ? placeholder : nameKey, &taken, 0));
    if (!object->GetComponent<engine::SpriteRenderer>()) object->AddComponent<engine::SpriteRenderer>();
    T* node = object->GetComponent<T>();
    return node ? node : object->AddComponent<T>();
}

/// Moves the node onto the spawn point; without one it stays at its owner's position.
inline void PlaceAt(engine::GameObject* object, const Vor_SpawnPoint* point) {
    if (point) object->transform()->setPosition(point->transform()->position());
}

}  // namespace SpawnedNodes
