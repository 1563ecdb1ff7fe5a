/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from them
 * through the chain of parents. Setters of world values convert into the parent's space and then
 * go through the local setters, which mark the cached matrix of this object and its descendants as
 * dirty; the next read rebuilds it. Hierarchy edits move the owning unique_ptr between sibling
 * lists, with the world's Lifecycle doing the detaching and the activity callbacks.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

float WrapDegrees(float d) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below. A tiny negative such as -1e-9
    // rounds to exactly 360 when 360 is added, which the second test turns into 0.
    float w = std::fmod(d, 360.0f);
    if (w < 0.0f) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

glm::vec3 ToDegrees(const glm::quat& q) {
    glm::vec3 e = glm::degrees(glm::eulerAngles(q));
    return {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
}

}  // namespace

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // mat4_cast expects a unit quaternion; normalizing here also covers the Euler and world
    // setters, which end in this call.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const { return ToDegrees(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(glm::quat(glm::radians(degrees))); }

void Transform::MarkDirty() {
    // Holds because a clean transform has clean ancestors: localToWorldMatrix rebuilds the parent
    // before it clears its own flag.
    if (dirty_) return;  // children are dirty already
    dirty_ = true;
    if (!gameObject()) return;
    for (auto& child : gameObject()->children_) child->transform_->MarkDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Read right to left: a point is scaled, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::setPosition(const glm::vec3& world) {
    Transform* p = parent();
    setLocalPosition(p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world);
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    // Built from the rotations alone, since the world matrix also carries scale.
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::eulerAngles() const { return ToDegrees(rotation()); }

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    // A per-axis product that ignores rotations between the levels, so it cannot express the skew
    // the matrix may hold.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    setRotation(rotation);
    setPosition(position);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Transform* Transform::parent() const {
    GameObject* go = gameObject();
    return go && go->parent_ ? go->parent_->transform_ : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go || newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make '" + go->name() + "' a child of its own descendant '" + newParent->name() + "'");
        return;
    }
    // Everything that depends on the old parent is read before Detach, which clears parent_ and
    // scene_.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = go->activeInHierarchy();
    Scene* scene = go->scene();

    World& w = World::Current();
    std::unique_ptr<GameObject> owned = w.lifecycle().Detach(go);
    if (!owned) return;
    if (newParent) {
        owned->parent_ = newParent->gameObject();
        newParent->gameObject()->children_.push_back(std::move(owned));
    } else {
        w.lifecycle().AttachRoot(std::move(owned), scene ? scene : SceneManager::GetActiveScene());
    }
    // MarkDirty returns early on a set flag, so the flag is cleared to make sure the whole subtree
    // is marked under its new parent.
    dirty_ = false;
    MarkDirty();
    if (worldPositionStays) {
        setRotation(worldRot);
        setPosition(worldPos);
        Transform* p = parent();
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: world scale 6 under a parent scale of 2 gives local
        // 3. An axis with parent scale 0 gets 0 instead of a division by zero.
        setLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                ps.z != 0 ? worldScale.z / ps.z : 0));
    }
    // Inside a BuildScope no callbacks may run yet; FinishBuild wakes the objects made there
    // later.
    if (w.lifecycle().buildDepth == 0) w.lifecycle().OnActivityChanged(go, wasActive);
}

int Transform::childCount() const { return gameObject() ? static_cast<int>(gameObject()->children_.size()) : 0; }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return gameObject()->children_[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (!go) return 0;
    if (Transform* p = parent()) {
        for (int i = 0; i < p->childCount(); ++i)
            if (p->GetChild(i) == this) return i;
        return 0;
    }
    auto roots = go->scene() ? go->scene()->GetRootGameObjects() : std::vector<GameObject*>{};
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (!go) return;
    auto& siblings = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [go](auto& p) { return p.get() == go; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index is the final place: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A].
    std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

// The clamp in SetSiblingIndex turns this maximum into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Walks one path segment per turn, looking only at direct children, and the first child with a
// matching name wins. For "a/b" the first turn finds a and leaves "b". An empty path gives this
// transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            Transform* c = current->GetChild(i);
            if (c->name() == head) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
