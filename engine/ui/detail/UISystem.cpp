/*
 * Keeps the shared state behind all live roots and drives their per-frame update. The first root
 * added installs the frame hooks and ensures a camera, and removing the last one takes both down.
 * Between frames, MarkLayoutDirty and RequestReposition only queue work; Update then scales the
 * roots, validates the trees, runs the queues and rebuilds the draw lists, in that order. The
 * state has no lock, so these calls belong on one thread.
 */
#include "engine/ui/detail/UISystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/DrawList.h"
#include "engine/ui/detail/LayoutPass.h"
#include "engine/ui/detail/UIParts.h"

namespace engine::ui::detail {
namespace {

/// Where the interface camera stands: in front of the roots, far enough for any depth they use.
constexpr float kCameraDistance = 1000.0f;
/// Rebuild rounds a frame: layouts and repositions that ask for more work get this many chances.
constexpr int kLayoutRounds = 4;

// Roots are raw pointers, so a root has to be removed before it is destroyed. The queued entries
// are handles and may outlive their objects. Each queue has a set of ids beside it to keep out
// duplicates, and the two must be cleared together.
struct State {
    std::vector<UIRoot*> roots;
    World* world = nullptr;
    World::HookId inputHook = 0, layoutHook = 0;
    Ref<Camera> camera;
    std::vector<Ref<UIRect>> dirty;
    std::unordered_set<InstanceId> dirtyIds;
    struct Deferred {
        Ref<Component> component;
        IDeferredLayout* target;
    };
    std::vector<Deferred> deferred;
    std::unordered_set<InstanceId> deferredIds;
    bool rebuilding = false;
    UISystem::Stats stats;
};

State& S() {
    static State s;
    return s;
}

// Reads enabled alone, so a component on an inactive object still counts here; RunLayouts passes
// over inactive rects later.
template <class I>
bool HasEnabled(const GameObject* go) {
    for (const auto& c : go->components()) {
        if (!dynamic_cast<I*>(c.get())) continue;
        const auto* b = dynamic_cast<const Behaviour*>(c.get());
        if (!b || b->enabled()) return true;
    }
    return false;
}

void MakeCamera() {
    State& s = S();
    // An unknown layer name can give a negative number, which would make the shift for the culling
    // mask invalid; layer 0 is used instead.
    const int layer = std::max(0, LayerMask::NameToLayer("UI"));
    GameObject* go = GameObject::Create("UI Camera");
    go->setLayer(layer);
    // The camera outlives scene loads, so RemoveRoot has to destroy it explicitly.
    DontDestroyOnLoad(go);
    go->transform()->setPosition({0.0f, 0.0f, -kCameraDistance});
    auto* cam = go->AddComponent<Camera>();
    cam->setCullingMask(1u << layer);
    cam->setClearFlags(CameraClearFlags::Depth);
    cam->setDepth(100.0f);
    // The visible range is 1 to 10000 units from the camera, so the plane z = 0, 1000 away, lies
    // well inside it.
    cam->setNearClipPlane(1.0f);
    cam->setFarClipPlane(kCameraDistance * 10.0f);
    s.camera = cam;
}

void UpdateCamera() {
    Camera* cam = S().camera.get();
    if (!cam) return;
    // Half the screen height in pixels: 1080 gives 540, so one world unit covers one pixel. A
    // height of 0 counts as 1, which keeps the size above zero.
    const float half = static_cast<float>(std::max(1, Screen::height())) * 0.5f;
    if (cam->orthographicSize() != half) cam->setOrthographicSize(half);
}

/// Catches re-parenting and lets widgets that follow their content resize, parents first.
void ValidateTree(Transform* t) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const UIParts parts(*go);
    if (UIRect* r = parts.rect()) r->Validate();
    if (UIWidget* w = parts.widget(); w && w->enabled()) w->PrepareSize();
    for (int i = 0; i < t->childCount(); ++i) ValidateTree(t->GetChild(i));
}

void RunLayouts() {
    State& s = S();
    // Work still queued after the fourth round stays in the lists and is taken up by the next
    // Update, so layouts that keep triggering each other cannot hang a frame.
    for (int round = 0; round < kLayoutRounds && (!s.dirty.empty() || !s.deferred.empty()); ++round) {
        // The list is moved out and its ids cleared, so anything marked after the rebuilds goes
        // into a fresh list for the next round.
        auto dirty = std::move(s.dirty);
        s.dirty.clear();
        s.dirtyIds.clear();
        // While this is set, MarkLayoutDirty ignores calls, so the sizes a layout writes do not
        // queue that layout again.
        s.rebuilding = true;
        for (const Ref<UIRect>& r : dirty) {
            UIRect* rect = r.get();
            if (!rect || !rect->gameObject()->activeInHierarchy()) continue;
            RebuildLayout(rect);
            ++s.stats.layoutRebuilds;
        }
        s.rebuilding = false;
        // Taken after the rebuilds, so repositions they requested run in this same round.
        auto deferred = std::move(s.deferred);
        s.deferred.clear();
        s.deferredIds.clear();
        // The target is a raw pointer, so the component's handle is tested first to see whether it
        // is still alive.
        for (const auto& d : deferred)
            if (d.component) d.target->DeferredReposition();
    }
}

void ProcessInput() {
    if (UIEventSystem* events = UIEventSystem::current()) events->Process();
}

}  // namespace

void UISystem::AddRoot(UIRoot* root) {
    State& s = S();
    // Adding the same root twice has no effect, which keeps the count test below correct.
    if (std::find(s.roots.begin(), s.roots.end(), root) != s.roots.end()) return;
    s.roots.push_back(root);
    if (s.roots.size() != 1) return;
    World& world = World::Current();
    s.world = &world;
    s.inputHook = world.AddFrameHook(FramePhase::Input, ProcessInput, 20);
    s.layoutHook = world.AddFrameHook(FramePhase::Layout, &UISystem::Update);
    UIEventSystem::Ensure();
    if (!s.camera) MakeCamera();
}

void UISystem::RemoveRoot(UIRoot* root) {
    State& s = S();
    std::erase(s.roots, root);
    // Teardown needs an empty list and a world that is still set, so a repeated removal does
    // nothing.
    if (!s.roots.empty() || !s.world) return;
    s.world->RemoveFrameHook(s.inputHook);
    s.world->RemoveFrameHook(s.layoutHook);
    s.world = nullptr;
    if (Camera* cam = s.camera.get()) Destroy(cam->gameObject());
    s.camera.reset();
    s.dirty.clear();
    s.dirtyIds.clear();
    s.deferred.clear();
    s.deferredIds.clear();
    if (UIEventSystem* events = UIEventSystem::current()) events->Reset();
}

const std::vector<UIRoot*>& UISystem::roots() { return S().roots; }
Camera* UISystem::camera() { return S().camera.get(); }
bool UISystem::rebuildingLayout() { return S().rebuilding; }
UISystem::Stats& UISystem::stats() { return S().stats; }

// Queues the topmost rect whose layout the change can affect. For a label in a row inside a
// column, both enabled groups, the column is queued. The climb ends at the first parent without an
// enabled group, and nothing is queued when neither the rect nor its parent takes part in layout.
void UISystem::MarkLayoutDirty(UIRect* rect) {
    State& s = S();
    if (s.rebuilding || !rect || !rect->gameObject()) return;
    UIRect* root = HasEnabled<ILayoutController>(rect->gameObject()) ? rect : nullptr;
    for (UIRect* p = rect->parentRect(); p && HasEnabled<ILayoutGroup>(p->gameObject()); p = p->parentRect()) root = p;
    if (root && s.dirtyIds.insert(root->GetInstanceID()).second) s.dirty.emplace_back(root);
}

void UISystem::MarkLayoutDirtyAbove(Transform* t) {
    if (!t) return;
    if (Transform* p = t->parent())
        if (UIRect* r = p->GetComponent<UIRect>()) MarkLayoutDirty(r);
}

// Accepted even during a rebuild, unlike MarkLayoutDirty. Several requests from one component
// before the queue is taken run once.
void UISystem::RequestReposition(IDeferredLayout* target, Component* component) {
    State& s = S();
    if (!target || !component) return;
    if (s.deferredIds.insert(component->GetInstanceID()).second) s.deferred.push_back({component, target});
}

void UISystem::Update() {
    State& s = S();
    s.stats = {};
    // A root may disable itself or others while it updates; walk a copy.
    const std::vector<UIRoot*> roots = s.roots;
    // Scales and camera come first, since validation and layout depend on the roots' sizes. Draw
    // lists come last because they record the geometry and matrices the layouts leave behind.
    for (UIRoot* root : roots) root->UpdateScale();
    UpdateCamera();
    for (UIRoot* root : roots) ValidateTree(root->transform());
    RunLayouts();
    for (UIRoot* root : roots) {
        root->drawList().Rebuild(*root);
        s.stats.widgetsDrawn += root->drawList().widgetCount();
    }
}

}  // namespace engine::ui::detail
