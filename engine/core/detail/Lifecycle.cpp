/*
 * Carries objects and behaviours from creation to freeing, in the order World::RunFrame asks for.
 * New objects are awoken at once or when the outermost build ends; an enabled behaviour then waits
 * in the pending list, gets Start, and joins the update lists. Destruction runs OnDisable, then
 * OnDestroy, then clears the life tokens, and moves ownership to the dead lists that FreeDead
 * empties. The lists and snapshots hold plain pointers, so they depend on that delay and on
 * behaviours being taken out of the lists before they are freed.
 */
#include "engine/core/detail/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/detail/Guarded.h"

namespace engine::detail {
namespace {

// What callbacks in a pass may change (a sibling destroyed, a child added) must not make the
// pass skip or revisit one: it walks a snapshot, and skips what died meanwhile. Plain pointers
// are safe here: destroyed objects are only freed at the end of the frame (FreeDead). Short
// lists, the usual case, need no allocation.
template <class T>
class Snapshot {
public:
    template <class Owned>
    explicit Snapshot(const std::vector<std::unique_ptr<Owned>>& list) : size_(list.size()) {
        // data() picks the buffer by whether heap_ is set, so this must come first. Eight objects
        // stay inline, nine go to the heap.
        if (size_ > kInline) heap_ = std::make_unique<T*[]>(size_);
        T** out = data();
        for (std::size_t i = 0; i < size_; ++i) out[i] = list[i].get();
    }
    std::size_t size() const { return size_; }
    /// The i-th object, or null when it has been destroyed since.
    T* operator[](std::size_t i) const {
        T* object = heap_ ? heap_[i] : inline_[i];
        return object->IsAlive() ? object : nullptr;
    }

private:
    static constexpr std::size_t kInline = 8;
    T** data() { return heap_ ? heap_.get() : inline_; }
    std::size_t size_;
    T* inline_[kInline] = {};
    std::unique_ptr<T*[]> heap_;
};

}  // namespace

std::shared_ptr<LifeToken> LifeOf(const Object* object) { return object ? object->life_ : nullptr; }

namespace {
// Handles share the token, so they see the death at once while the memory stays until FreeDead.
void MarkDead(Object* o) { LifeOf(o)->alive = false; }
}  // namespace

const ComponentTypeInfo* Lifecycle::TypeOf(const Component& c) { return c.type_; }

void Lifecycle::NotifyCloned(Component* c, const CloneMap& map) {
    // References are remapped first, so OnCloned sees the new ones. The two calls are guarded
    // apart: a throw in the first does not cost the component its OnCloned.
    if (c->type_ && c->type_->remapReferences) Guarded([&] { c->type_->remapReferences(*c, map); });
    Guarded([&] { c->OnCloned(map); });
}

Lifecycle::Lifecycle() = default;
Lifecycle::~Lifecycle() { Teardown(); }

void Lifecycle::Teardown() {
    // Tear down like a single-mode load of nothing: every scene, then the persistent one.
    while (!scenes.empty()) UnloadScene(scenes.back().get());
    if (persistent_) {
        // GetRootGameObjects returns a separate vector, so callbacks may change the root list
        // during the loop.
        for (GameObject* go : persistent_->GetRootGameObjects()) DestroyInPlace(go);
        ReleaseRoots(*persistent_);
    }
    FreeDead();
}

// Names are not checked for duplicates; the handle tells such scenes apart. The returned pointer
// survives growth of the vector, which holds owners and not the scenes themselves.
Scene* Lifecycle::CreateScene(const std::string& name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = name;
    scene->path_ = name;
    scene->handle_ = nextSceneHandle_++;
    scene->loaded_ = true;
    scenes.push_back(std::move(scene));
    return scenes.back().get();
}

// Made on first use and kept out of the scenes list, so UnloadScene does not find it and it lasts
// until Teardown.
Scene* Lifecycle::Persistent() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>();
        persistent_->name_ = "DontDestroyOnLoad";
        persistent_->handle_ = nextSceneHandle_++;
        persistent_->loaded_ = true;
    }
    return persistent_.get();
}

void Lifecycle::UnloadScene(Scene* scene) {
    auto find = [this, scene] {
        return std::find_if(scenes.begin(), scenes.end(), [scene](auto& s) { return s.get() == scene; });
    };
    // The lookup compares addresses only, so a null or unlisted scene is turned away before it is
    // dereferenced.
    if (find() == scenes.end() || !scene->loaded_) return;
    // Cleared before the callbacks, so an unload of the same scene from within one of them returns
    // early.
    scene->loaded_ = false;
    // Callbacks first (objects may look at each other in OnDisable/OnDestroy), then the roots go
    // all at once: detaching each from the list of roots would cost O(n²).
    for (GameObject* go : scene->GetRootGameObjects()) DestroyInPlace(go);
    ReleaseRoots(*scene);
    // Looked up again because callbacks may have added or removed scenes, which would invalidate
    // an earlier iterator.
    auto it = find();
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes.erase(it);
    // The earliest loaded scene that remains becomes active.
    if (active == scene) active = scenes.empty() ? nullptr : scenes.front().get();
    deadScenes_.push_back(std::move(owned));
}

GameObject* Lifecycle::NewObject(std::string name, Transform* parent, Scene* scene) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = raw;
    transform->type_ = &TypeInfoOf<Transform>();
    // The Transform counts as awoken from the start, so AwakenObject does not call Awake on it. It
    // is also the first entry in components_.
    transform->awoken_ = true;
    raw->transform_ = transform.get();
    raw->components_.push_back(std::move(transform));
    ++live_;
    if (parent) {
        GameObject* p = parent->gameObject();
        raw->parent_ = p;
        p->children_.push_back(std::move(go));
    } else {
        // A parent decides the place and the scene argument is then ignored. Otherwise the order
        // is the given scene, the build target, the active scene, and last a new "Untitled" one.
        if (!scene) scene = buildTarget ? buildTarget : active;
        if (!scene) scene = CreateScene("Untitled");
        if (!active) active = scene;
        AttachRoot(std::move(go), scene);
    }
    // Recorded in creation order for FinishBuild, as handles, because an object may be destroyed
    // before the build ends.
    if (buildDepth > 0) built.emplace_back(raw);
    return raw;
}

void Lifecycle::AttachRoot(std::unique_ptr<GameObject> go, Scene* scene) {
    go->parent_ = nullptr;
    // Set here for roots; Detach clears it when a root leaves the list, for instance to go under a
    // parent.
    go->scene_ = scene;
    scene->roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Lifecycle::Detach(GameObject* go) {
    auto& siblings = go->parent_ ? go->parent_->children_ : go->scene()->roots_;
    // From the back: the newest objects are the ones most often destroyed.
    auto it = std::find_if(siblings.rbegin(), siblings.rend(), [go](auto& c) { return c.get() == go; });
    if (it == siblings.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() is one past its element. For C in [A, B, C], it.base() is the
    // end, while next(it).base() points at C.
    siblings.erase(std::next(it).base());
    owned->parent_ = nullptr;
    owned->scene_ = nullptr;
    return owned;
}

void Lifecycle::OnComponentAdded(Component* c) {
    if (buildDepth > 0) return;  // awoken with its tree when the build ends
    GameObject* go = c->gameObject();
    // A component on an inactive object stays asleep until OnActivityChanged reaches it through
    // AwakenObject.
    if (!go->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded([c] { c->Awake(); });
    }
    // Awake may have destroyed the component, so it is checked again; its memory is still held in
    // a dead list.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->IsAlive()) RefreshBehaviour(b);
}

void Lifecycle::AwakenObject(GameObject* go) {
    // Indexing with the size read each turn copes with Awake adding components, which may move the
    // vector's storage.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            Guarded([c] { c->Awake(); });
        }
        if (!go->IsAlive() || !go->activeInHierarchy()) return;  // Awake may deactivate or destroy
        // Awake and OnEnable run as a pair for one component before the next gets its Awake.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && b->IsAlive()) RefreshBehaviour(b);
    }
}

// The caller reads wasActive before its change. Comparing both states keeps callbacks from running
// when the change had no effect, as when a child is switched under an inactive parent.
void Lifecycle::OnActivityChanged(GameObject* go, bool wasActive) {
    const bool nowActive = go->activeInHierarchy();
    if (wasActive == nowActive) return;
    if (nowActive) {
        // Parents before children; a child with activeSelf false stays asleep.
        go->Walk(false, [this](const GameObject& o) {
            AwakenObject(const_cast<GameObject*>(&o));
            return true;
        });
    } else {
        DisableTree(go, true);
    }
}

void Lifecycle::DisableTree(GameObject* go, bool stopRoutines) {
    // Runs on objects that just became inactive: every live behaviour gets OnDisable.
    const Snapshot<Component> components(go->components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
        // The snapshot gives null for a component that died meanwhile, and dynamic_cast of null is
        // null, so it is skipped here.
        if (auto* b = dynamic_cast<Behaviour*>(components[i])) {
            if (b->live_) {
                // Cleared before OnDisable, so a nested call sees the behaviour as already off and
                // does not report it twice.
                b->live_ = false;
                RemoveFromAll(b);
                Guarded([b] { b->OnDisable(); });
            }
            if (stopRoutines) b->StopAllCoroutines();
        }
    }
    const Snapshot<GameObject> children(go->children_);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (GameObject* c = children[i]) DisableTree(c, stopRoutines);
}

// Brings live_ in line with the enabled, awoken, destroying and hierarchy state. It can be called
// after a change to one of them, since it does nothing when live_ already fits.
void Lifecycle::RefreshBehaviour(Behaviour* b) {
    const bool want = b->enabled_ && b->awoken_ && !b->destroying_ && b->gameObject()->activeInHierarchy();
    if (want == b->live_) return;
    b->live_ = want;
    if (want) {
        Guarded([b] { b->OnEnable(); });
        if (!b->live_) return;  // OnEnable disabled it again
        if (!b->started_) {
            // A behaviour disabled below before its Start keeps its pending place, so enabling it
            // again must not queue it twice.
            if (!b->startQueued_) AddTo(kPendingStart, b);
        } else {
            // After Start, only the lists whose callbacks it overrides are joined again; RunList
            // has dropped the others once their base version cleared the flag.
            if (b->wants_ & Behaviour::kWantsUpdate) AddTo(kUpdate, b);
            if (b->wants_ & Behaviour::kWantsLateUpdate) AddTo(kLateUpdate, b);
            if (b->wants_ & Behaviour::kWantsFixedUpdate) AddTo(kFixedUpdate, b);
        }
    } else {
        RemoveFrom(kUpdate, b);
        RemoveFrom(kLateUpdate, b);
        RemoveFrom(kFixedUpdate, b);
        Guarded([b] { b->OnDisable(); });
    }
}

// Children come before their parent, and components go in reverse, so the Transform in slot 0 is
// last. Components that never had Awake get no OnDestroy but are still marked as destroying.
void Lifecycle::DestroyTreeCallbacks(GameObject* go) {
    const Snapshot<GameObject> children(go->children_);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (GameObject* c = children[i]) DestroyTreeCallbacks(c);
    const Snapshot<Component> components(go->components_);
    for (std::size_t i = components.size(); i-- > 0;) {
        Component* c = components[i];
        if (!c) continue;
        if (c->awoken_ && !c->destroying_) {
            c->destroying_ = true;
            Guarded([c] { c->OnDestroy(); });
        }
        c->destroying_ = true;
    }
}

// Runs after all OnDestroy calls of the tree, so handles between its objects still work inside
// those callbacks.
void Lifecycle::KillTree(GameObject* go) {
    // Stopping a routine runs its scope guards, which may destroy more.
    const Snapshot<GameObject> children(go->children_);
    for (std::size_t i = 0; i < children.size(); ++i)
        if (GameObject* c = children[i]) KillTree(c);
    const Snapshot<Component> components(go->components_);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            b->StopAllCoroutines();
            RemoveFromAll(b);
        }
        MarkDead(c);
    }
    go->destroying_ = true;
    MarkDead(go);
    // Balances the increment in NewObject.
    --live_;
}

// Expects the roots to have gone through DestroyInPlace. Each takes its children along, so the
// whole tree changes owner in one move.
void Lifecycle::ReleaseRoots(Scene& scene) {
    for (auto& root : scene.roots_) {
        root->scene_ = nullptr;
        deadObjects_.push_back(std::move(root));
    }
    scene.roots_.clear();
}

// Destroys the tree but leaves it in its sibling list for the caller to detach or release. Gives
// false for null, a dead object or one already being destroyed; setting destroying_ first stops
// callbacks from entering again.
bool Lifecycle::DestroyInPlace(GameObject* go) {
    if (!go || !go->IsAlive() || go->destroying_) return false;
    go->destroying_ = true;
    if (go->activeInHierarchy()) DisableTree(go, true);
    DestroyTreeCallbacks(go);
    if (go->IsAlive()) KillTree(go);  // a callback may have destroyed it already
    return true;
}

void Lifecycle::DestroyNow(GameObject* go) {
    if (!DestroyInPlace(go)) return;
    // Detached only after the callbacks, so OnDestroy can still reach the parent and scene.
    if (auto owned = Detach(go)) deadObjects_.push_back(std::move(owned));
}

void Lifecycle::DestroyNow(Component* c) {
    if (!c || !c->IsAlive() || c->destroying_) return;
    // The object keeps a plain transform_ pointer, which would dangle without its Transform.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("Destroying the Transform of '" + c->name() + "' is not allowed; destroy the GameObject instead");
        return;
    }
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->live_) {
            b->live_ = false;
            RemoveFromAll(b);
            Guarded([b] { b->OnDisable(); });
        }
        b->StopAllCoroutines();
        // Also needed for a behaviour that was not live: one disabled before its Start can still
        // hold a pending slot, and no list may point at freed memory.
        RemoveFromAll(b);
    }
    if (c->awoken_) {
        c->destroying_ = true;
        Guarded([c] { c->OnDestroy(); });
    }
    c->destroying_ = true;
    MarkDead(c);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Kept until FreeDead, since the call may come from one of this component's own callbacks.
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Lifecycle::QueueDestroy(Object* object, double at) { destroyQueue_.push_back({Ref<Object>(object), at}); }

void Lifecycle::RunDueDestroys(double gameTime) {
    if (destroyQueue_.empty()) return;
    std::vector<Pending> due;
    std::vector<Pending> later;
    // With game time 5.0, an entry at 5.0 is due and one at 5.01 stays. The queue is replaced
    // before the destroys run, so entries queued by their callbacks wait for the next call.
    for (auto& p : destroyQueue_) (p.at <= gameTime ? due : later).push_back(std::move(p));
    destroyQueue_ = std::move(later);
    for (auto& p : due) {
        Object* o = p.object.get();
        // Gone already, for example as a child of an object destroyed earlier in this loop.
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            DestroyNow(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            DestroyNow(c);
        }
    }
}

void Lifecycle::FreeDead() {
    // Freeing can run destructors that destroy more; loop until quiet.
    while (!deadObjects_.empty() || !deadComponents_.empty() || !deadScenes_.empty()) {
        // Moved to locals so that destructors can add to the member lists without touching the
        // vectors being cleared.
        auto objects = std::move(deadObjects_);
        auto components = std::move(deadComponents_);
        auto deadScenes = std::move(deadScenes_);
        objects.clear();
        components.clear();
        deadScenes.clear();
    }
}

void Lifecycle::FinishBuild() {
    // Taken out first because an Awake may open another BuildScope, which fills and finishes the
    // list again.
    auto made = std::move(built);
    built.clear();
    for (auto& ref : made) {
        GameObject* go = ref.get();
        // Inactive objects are passed over here and awoken when they are activated.
        if (!go || !go->activeInHierarchy()) continue;
        AwakenObject(go);
    }
}

void Lifecycle::AddTo(List list, Behaviour* b) {
    // SIZE_MAX means "not in this list", so adding twice has no effect.
    if (b->slot_[list] != SIZE_MAX) return;
    if (list == kPendingStart) b->startQueued_ = true;
    b->slot_[list] = lists_[list].size();
    lists_[list].push_back(b);
}

void Lifecycle::RemoveFrom(List list, Behaviour* b) {
    std::size_t slot = b->slot_[list];
    if (slot == SIZE_MAX) return;
    // Leaves a hole instead of shifting the rest, so the index of a running pass and the other
    // stored slots stay right.
    lists_[list][slot] = nullptr;
    b->slot_[list] = SIZE_MAX;
    if (list == kPendingStart) b->startQueued_ = false;
    ++holes_[list];
}

void Lifecycle::RemoveFromAll(Behaviour* b) {
    for (int l = 0; l < 4; ++l) RemoveFrom(static_cast<List>(l), b);
}

// The loop runs while the list holds more than holes: three entries with two holes leave one to
// start.
void Lifecycle::RunStarts() {
    // Starts can make new objects; theirs run in the same pass, before any Update.
    while (lists_[kPendingStart].size() > holes_[kPendingStart]) {
        auto pending = std::move(lists_[kPendingStart]);
        lists_[kPendingStart].clear();
        holes_[kPendingStart] = 0;
        for (Behaviour* b : pending) {
            if (!b) continue;
            // All slots are reset before the first Start. RemoveFrom would otherwise index the
            // emptied list if a callback disabled a behaviour still waiting here.
            b->slot_[kPendingStart] = SIZE_MAX;
            b->startQueued_ = false;
        }
        for (Behaviour* b : pending) {
            // The started_ test matters when a callback disables and enables a waiting behaviour:
            // it is queued anew but also still in this batch, and must start once.
            if (!b || !b->live_ || b->started_) continue;
            b->started_ = true;
            Guarded([b] { b->Start(); });
            if (!b->live_) continue;
            // Joins all three lists, since what it overrides is not known yet; the first pass
            // through RunList sorts that out.
            AddTo(kUpdate, b);
            AddTo(kLateUpdate, b);
            AddTo(kFixedUpdate, b);
        }
    }
}

void Lifecycle::RunList(List list) {
    // Callbacks may append and so move the storage, hence a reference to the vector and an index
    // instead of an iterator.
    auto& v = lists_[list];
    const unsigned flag = list == kUpdate       ? Behaviour::kWantsUpdate
                          : list == kLateUpdate ? Behaviour::kWantsLateUpdate
                                                : Behaviour::kWantsFixedUpdate;
    const std::size_t n = v.size();  // behaviours added during the pass wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = v[i];
        if (!b) continue;
        Guarded([b, list] {
            if (list == kUpdate) b->Update();
            else if (list == kLateUpdate) b->LateUpdate();
            else b->FixedUpdate();
        });
        // The base callback clears the flag: the behaviour does not override it.
        if (v[i] == b && !(b->wants_ & flag)) RemoveFrom(list, b);
    }
}

void Lifecycle::CompactLists() {
    for (int l = 0; l < 3; ++l) {
        if (holes_[l] == 0) continue;
        auto& v = lists_[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            // The stored slot has to follow the move: [A, null, C] becomes [A, C], and C's slot
            // goes from 2 to 1. The order of callbacks is kept.
            v[r]->slot_[l] = w;
            v[w++] = v[r];
        }
        v.resize(w);
        holes_[l] = 0;
    }
}

void Lifecycle::ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn) {
    // Collected as handles before the first call, so fn may destroy behaviours and those are
    // skipped. One merely disabled by an earlier call is still visited.
    std::vector<Ref<Behaviour>> all;
    auto collect = [&all](Scene* s) {
        for (GameObject* root : s->GetRootGameObjects())
            for (Behaviour* b : root->GetComponentsInChildren<Behaviour>(false))
                if (b->isActiveAndEnabled()) all.emplace_back(b);
    };
    for (auto& s : scenes) collect(s.get());
    if (persistent_) collect(persistent_.get());
    for (auto& ref : all)
        if (Behaviour* b = ref.get()) Guarded([&] { fn(*b); });
}

}  // namespace engine::detail
