/*
 * Creates, switches, searches and copies the objects of scene trees. Creation, activity changes
 * and added components are passed to the current World's lifecycle, which runs the follow-up work.
 * Searches walk the loaded scenes root by root and see active objects only. Instantiate snapshots
 * the source tree, copies it node by node while a map records original to copy, then notifies the
 * copied components with that map, all inside one BuildScope.
 */
#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& w = World::Current();
    GameObject* go = w.lifecycle().NewObject(std::move(name), parent, nullptr);
    return go;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const GameObject* go = this; go; go = go->parent_)
        if (!go->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    // Must be read before the flag changes: the lifecycle needs the old effective state to tell a
    // real change from one hidden by an inactive parent.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    World& w = World::Current();
    if (w.lifecycle().buildDepth > 0) return;  // the build's end wakes what is active
    w.lifecycle().OnActivityChanged(this, was);
}

Scene* GameObject::scene() const {
    // Climbs to the root because only roots hold a scene pointer.
    const GameObject* go = this;
    while (go->parent_) go = go->parent_;
    return go->scene_;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, const detail::ComponentTypeInfo& type) {
    if (!component) return nullptr;
    if (destroying_) {
        Log::Error("Cannot add a component to '" + name_ + "': it is being destroyed");
        return nullptr;
    }
    Component* raw = component.get();
    // The owner and type are set before the lifecycle hears of the component, because code it runs
    // may already ask for them.
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    World::Current().lifecycle().OnComponentAdded(raw);
    return raw;
}

namespace {

// Matches the first part of the path against the roots and leaves the rest to Transform::Find. For
// "a/b/c" head is "a" and "b/c" is looked up below it. If that fails, the search goes on, since
// another root may have the same name.
GameObject* FindPathIn(const std::vector<GameObject*>& roots, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (!root->activeSelf() || root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        Transform* t = root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // A leading '/' limits a plain name to roots: "/Player" matches only a root called Player,
    // while "Player" matches at any depth.
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    for (Scene* scene : SceneManager::LoadedScenes()) {
        auto roots = scene->GetRootGameObjects();
        if (nameOrPath.find('/') != std::string_view::npos || rooted) {
            if (GameObject* go = FindPathIn(roots, nameOrPath)) return go;
            continue;
        }
        for (GameObject* root : roots) {
            GameObject* found = nullptr;
            // The visitor returns false on a match to stop the walk, so the first match in
            // depth-first order wins.
            root->Walk(false, [&](const GameObject& o) {
                if (o.name_ != nameOrPath) return true;
                found = const_cast<GameObject*>(&o);
                return false;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Results follow scene order, then root order, then depth-first order; FindWithTag relies on this
// for its first match.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            root->Walk(false, [&](const GameObject& o) {
                if (o.tag_ == tag) out.push_back(const_cast<GameObject*>(&o));
                return true;
            });
    return out;
}

namespace {

struct SourceNode {
    const GameObject* object;
    std::size_t parent;  // index of its parent's node; SIZE_MAX for the root
};

// The source tree in depth-first pre-order (the order copies are made and awoken in), taken
// before anything is copied: the copy's parent may lie inside the source tree, and a deep tree
// must not cost a deep stack.
std::vector<SourceNode> SnapshotTree(const GameObject& root) {
    std::vector<SourceNode> nodes;
    std::vector<SourceNode> open{{&root, SIZE_MAX}};
    while (!open.empty()) {
        // Taken by value, since pop_back ends the life of the element.
        const SourceNode next = open.back();
        open.pop_back();
        const std::size_t index = nodes.size();
        nodes.push_back(next);
        const auto& children = next.object->children();
        // Children are pushed in reverse so the first child is popped first. For R with children A
        // and B, and C under A, the nodes are R, A, C, B with parents SIZE_MAX, 0, 1, 0. A dead
        // child is left out with its whole subtree.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if ((*it)->IsAlive()) open.push_back({it->get(), index});
    }
    return nodes;
}

// Copies one object without its children and records the object, its Transform and its components
// in the map. Runs inside Instantiate's BuildScope, so the copy can be filled in before its
// components wake.
GameObject* CloneObject(const GameObject& src, Transform* parent, CloneMap& map) {
    GameObject* copy = GameObject::Create(src.name(), parent);
    copy->setTag(src.tag());
    copy->setLayer(src.layer());
    copy->SetActive(src.activeSelf());
    Transform* t = copy->transform();
    t->setLocalPosition(src.transform()->localPosition());
    t->setLocalRotation(src.transform()->localRotation());
    t->setLocalScale(src.transform()->localScale());
    map[&src] = copy;
    map[src.transform()] = t;
    const auto& comps = src.components();
    // Starts at 1 because slot 0 is taken to be the Transform, which was copied by value above.
    for (std::size_t i = 1; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        if (!c.IsAlive()) continue;
        const detail::ComponentTypeInfo* type = detail::Lifecycle::TypeOf(c);
        // A type without a clone function costs the copy only that component; the rest is still
        // copied.
        if (!type || !type->clone) {
            Log::Error("Instantiate: component " + c.TypeName() + " of '" + src.name() + "' cannot be copied");
            continue;
        }
        Component* added = copy->AddComponent(type->clone(c), *type);
        map[&c] = added;
    }
    return copy;
}

GameObject* CloneTree(const GameObject& src, Transform* parent, CloneMap& map) {
    const std::vector<SourceNode> nodes = SnapshotTree(src);
    std::vector<GameObject*> copies;
    copies.reserve(nodes.size());
    for (const SourceNode& node : nodes) {
        // In pre-order a parent's index is lower than its child's, so copies[node.parent] already
        // exists.
        Transform* into = node.parent == SIZE_MAX ? parent : copies[node.parent]->transform();
        copies.push_back(CloneObject(*node.object, into, map));
    }
    return copies.front();
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    CloneMap map;
    GameObject* copy = nullptr;
    {
        // The scope must close before the return below: its end is what wakes the finished copy,
        // after names, positions and notifications are settled.
        BuildScope scope;
        copy = CloneTree(*original, parent, map);
        copy->setName(original->name() + "(Clone)");
        // By default the local values are kept. With plain offsets, an original at local 1 under a
        // parent at 5 lands at world 1 under a parent at 0; with the flag set it stays at world 6.
        // The scale remains the local one either way.
        if (worldPositionStays) {
            copy->transform()->SetPositionAndRotation(original->transform()->position(),
                                                      original->transform()->rotation());
        }
        // Runs after the whole tree is copied, so a component can find the copy of an object that
        // comes later in the tree. Entries for GameObjects fail the cast and are skipped.
        for (auto& [from, to] : map)
            if (auto* c = dynamic_cast<Component*>(to)) detail::Lifecycle::NotifyCloned(c, map);
    }
    return copy;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    if (object->parentObject()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects");
        return;
    }
    World& w = World::Current();
    Scene* persistent = w.lifecycle().Persistent();
    if (object->scene() == persistent) return;
    // Detach hands over ownership, which AttachRoot then gives to the persistent scene.
    auto owned = w.lifecycle().Detach(object);
    if (owned) w.lifecycle().AttachRoot(std::move(owned), persistent);
}

}  // namespace engine
