#pragma once
// UIRoot: the top of an interface. It scales a reference resolution to the window: its rectangle
// is the window in interface units, and its transform's scale turns interface units into pixels.
// Roots sit at the world origin (one unit a pixel) on the "UI" layer, where one interface camera,
// made with the first root, draws them all; each root draws its widgets, panel by panel, in one
// renderer. Roots are listed in the order they were enabled.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}
namespace engine::assets {
template <class T>
class TypeBuilder;
}

namespace engine::ui {

class UIRect;
namespace detail {
class DrawList;
}

/// Numeric values kept for scene files.
enum class UIScaling {
    ConstantPixelSize = 0,  ///< one interface unit is one pixel
    ScaleWithScreen = 1,    ///< the reference resolution fills the window (see screenMatchMode)
};

/// How ScaleWithScreen fits the reference resolution to a window of another aspect. Numeric values
/// kept for scene files.
enum class ScreenMatchMode {
    MatchWidthOrHeight = 0,  ///< blend of the width and height ratios (see matchWidthOrHeight)
    Expand = 1,              ///< the whole reference fits inside the window; the root grows on one axis
    Shrink = 2,              ///< the reference covers the window; the root shrinks on one axis
};

class UIRoot final : public Behaviour {
public:
    static void Describe(assets::TypeBuilder<UIRoot>& t);
    UIRoot();
    UIRoot(const UIRoot& other);
    ~UIRoot() override;

    /// Every enabled root, in the order they were enabled. Do not store.
    static const std::vector<UIRoot*>& list();

    UIScaling scaling() const { return scaling_; }
    void setScaling(UIScaling s) { scaling_ = s; }
    glm::vec2 referenceResolution() const { return reference_; }
    void setReferenceResolution(glm::vec2 r) { reference_ = r; }
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void setScreenMatchMode(ScreenMatchMode m) { matchMode_ = m; }
    /// With MatchWidthOrHeight: 0 matches the width, 1 the height, values between blend the two
    /// (logarithmically).
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = m; }
    /// Roots draw above roots of a lower order.
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    /// Pixels per interface unit.
    float scale() const { return scale_; }
    /// Interface units per pixel: multiply a pixel distance by it to get interface units.
    float pixelSizeAdjustment() const { return 1.0f / scale_; }
    /// The window size in interface units.
    glm::vec2 size() const;

    /// The safe area of the window in pixels (bottom-left origin); the whole window unless set.
    static engine::Rect safeAreaPixels();
    static void SetSafeAreaPixels(const engine::Rect& pixels);
    static void ResetSafeArea();
    /// The safe area in this root's local space.
    engine::Rect safeArea() const;

    Camera* camera() const;
    UIRect* rectTransform() const { return rect_.get(); }

    /// Screen pixels (bottom-left origin) to the world point the interface camera shows there,
    /// and back (every root sits at the world origin, one unit a pixel).
    static glm::vec3 ScreenToWorld(glm::vec2 screen);
    static glm::vec2 WorldToScreen(const glm::vec3& world);
    /// Screen pixels (bottom-left origin) to this root's local space, and back.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;

    /// Brings the size, the layout and the geometry of every root up to date at once (normally
    /// done in the frame's Layout phase).
    static void ForceUpdate();

    /// Matches the window: scale, size and camera. Part of the Layout phase.
    void UpdateScale();
    detail::DrawList& drawList() { return *drawList_; }
    const detail::DrawList& drawList() const { return *drawList_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Awake() override;

private:

    UIScaling scaling_ = UIScaling::ScaleWithScreen;
    glm::vec2 reference_{1280.0f, 720.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 1.0f;
    int sortingOrder_ = 0;
    float scale_ = 1.0f;
    Ref<UIRect> rect_;  // a sibling: may be destroyed before this
    std::unique_ptr<detail::DrawList> drawList_;
};

}  // namespace engine::ui
