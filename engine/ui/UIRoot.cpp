/*
 * Fits an interface to the window and hands its drawing to the render pass. UpdateScale derives
 * one scale from the window and the reference resolution, writes it to the transform and sizes the
 * rectangle to the window divided by it, so the scaled rectangle covers the window again. Awake
 * comes first because it adds the rectangle and the renderer that the later methods look up.
 * Enabling registers the root with UISystem and scales it at once. The safe area is a single value
 * shared by all roots.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Layers.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"
#include "engine/ui/detail/DrawList.h"
#include "engine/ui/detail/UISystem.h"

namespace engine::ui {
namespace detail {

/// Draws the root on its object in the interface camera's pass.
class RootRenderer final : public Renderer {
public:
    // Without a rectangle the bounds collapse to a point at the object's position.
    Bounds bounds() const override {
        const UIRect* r = GetComponent<UIRect>();
        if (!r) return {transform()->position(), glm::vec3(0.0f)};
        const auto c = r->WorldCorners();
        Bounds b = Bounds::FromMinMax(c[0], c[0]);
        for (const glm::vec3& p : c) b.Encapsulate(p);
        return b;
    }
    void Render(DrawBatch& batch) const override {
        if (const UIRoot* root = GetComponent<UIRoot>(); root && root->isActiveAndEnabled())
            root->drawList().Render(batch);
    }
};

}  // namespace detail

namespace {
struct SafeArea {
    bool set = false;
    engine::Rect pixels;
};
// The static is built on first use, so a caller does not depend on the order in which globals are
// initialised.
SafeArea& Safe() {
    static SafeArea s;
    return s;
}
}  // namespace

UIRoot::UIRoot() : drawList_(std::make_unique<detail::DrawList>()) {}
// Copies the settings only: the copy gets its own draw list, and its scale and rectangle stay at
// their defaults until Awake and UpdateScale fill them.
UIRoot::UIRoot(const UIRoot& other)
    : Behaviour(other),
      scaling_(other.scaling_),
      reference_(other.reference_),
      matchMode_(other.matchMode_),
      match_(other.match_),
      sortingOrder_(other.sortingOrder_),
      drawList_(std::make_unique<detail::DrawList>()) {}
UIRoot::~UIRoot() = default;

const std::vector<UIRoot*>& UIRoot::list() { return detail::UISystem::roots(); }

void UIRoot::Awake() {
    rect_ = EnsureRect(gameObject());
    const int uiLayer = LayerMask::NameToLayer("UI");
    if (uiLayer >= 0) gameObject()->setLayer(uiLayer);
    // The check keeps an object that already carries the renderer from drawing its root twice.
    if (!GetComponent<detail::RootRenderer>()) gameObject()->AddComponent<detail::RootRenderer>();
}

void UIRoot::OnEnable() {
    detail::UISystem::AddRoot(this);
    UpdateScale();
}

void UIRoot::OnDisable() { detail::UISystem::RemoveRoot(this); }

// The order is kept even when there is no renderer yet; UpdateScale passes it on later.
void UIRoot::setSortingOrder(int order) {
    sortingOrder_ = order;
    if (auto* r = GetComponent<detail::RootRenderer>()) r->setSortingOrder(order);
}

glm::vec2 UIRoot::size() const { return rect_ ? rect_->size() : glm::vec2(0.0f); }

Camera* UIRoot::camera() const { return detail::UISystem::camera(); }

void UIRoot::UpdateScale() {
    // The floor of 1 keeps the ratios above zero, so the logarithms below stay finite and the
    // division by the scale is defined.
    const glm::vec2 screen{static_cast<float>(std::max(1, Screen::width())),
                           static_cast<float>(std::max(1, Screen::height()))};
    float s = 1.0f;
    if (scaling_ == UIScaling::ScaleWithScreen && reference_.x > 0.0f && reference_.y > 0.0f) {
        // For a 1920×720 window and a 1280×720 reference the ratios are 1.5 and 1: Expand gives 1,
        // Shrink 1.5, and a match of 0.5 gives the square root of 1.5, about 1.22.
        const float rw = screen.x / reference_.x, rh = screen.y / reference_.y;
        switch (matchMode_) {
            case ScreenMatchMode::Expand: s = std::min(rw, rh); break;
            case ScreenMatchMode::Shrink: s = std::max(rw, rh); break;
            case ScreenMatchMode::MatchWidthOrHeight: {
                // A blend in log space, so 2× wider and 2× taller weigh alike.
                const float lw = std::log2(rw), lh = std::log2(rh);
                s = std::exp2(lw + (lh - lw) * std::clamp(match_, 0.0f, 1.0f));
                break;
            }
        }
    }
    if (s != scale_) {
        // Text is laid out at the pixel scale: a new scale lays every label out again.
        for (UIWidget* w : gameObject()->GetComponentsInChildren<UIWidget>(true)) w->MarkGeometryDirty();
    }
    scale_ = s;
    Transform* t = transform();
    // The transform is written only where it differs, since this runs again in each Layout phase.
    // The z position is left alone.
    if (t->localScale() != glm::vec3(s, s, 1.0f)) t->setLocalScale({s, s, 1.0f});
    if (t->rotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) t->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 p = t->position();
    if (p.x != 0.0f || p.y != 0.0f) t->setPosition({0.0f, 0.0f, p.z});
    if (rect_) rect_->SetSize(screen / s);
    if (auto* r = GetComponent<detail::RootRenderer>(); r && r->sortingOrder() != sortingOrder_)
        r->setSortingOrder(sortingOrder_);
}

engine::Rect UIRoot::safeAreaPixels() {
    if (Safe().set) return Safe().pixels;
    return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UIRoot::SetSafeAreaPixels(const engine::Rect& pixels) { Safe() = {true, pixels}; }
void UIRoot::ResetSafeArea() { Safe() = {}; }

// Two opposite corners are enough because UpdateScale keeps the root unrotated.
engine::Rect UIRoot::safeArea() const {
    const engine::Rect px = safeAreaPixels();
    const glm::vec2 a = ScreenToLocal({px.xMin(), px.yMin()});
    const glm::vec2 b = ScreenToLocal({px.xMax(), px.yMax()});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The world origin is the middle of the window: in 1280×720, pixel (0, 0) becomes (-640, -360).
glm::vec3 UIRoot::ScreenToWorld(glm::vec2 screen) {
    return {screen - glm::vec2(Screen::width(), Screen::height()) * 0.5f, 0.0f};
}

glm::vec2 UIRoot::WorldToScreen(const glm::vec3& world) {
    return glm::vec2(world.x, world.y) + glm::vec2(Screen::width(), Screen::height()) * 0.5f;
}

glm::vec2 UIRoot::ScreenToLocal(glm::vec2 screen) const {
    glm::vec3 world = ScreenToWorld(screen);
    // Taking the root's own z puts the point in its plane.
    world.z = transform()->position().z;
    const glm::vec3 local = transform()->InverseTransformPoint(world);
    return {local.x, local.y};
}

glm::vec2 UIRoot::LocalToScreen(glm::vec2 local) const { return WorldToScreen(transform()->TransformPoint({local, 0.0f})); }

void UIRoot::ForceUpdate() { detail::UISystem::Update(); }

}  // namespace engine::ui
