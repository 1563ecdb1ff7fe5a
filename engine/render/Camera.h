#pragma once
// Orthographic cameras. A camera looks along its transform's forward (+z) with +y up; it shows
// `orthographicSize` world units above and below its centre, in its viewport rectangle of the
// screen, drawing only objects whose layer is in its culling mask. Cameras draw in depth order.
//
// Coordinates: screen points are pixels from the window's bottom-left corner (y up), with z the
// distance along the camera's forward; viewport points are 0..1 over the camera's rectangle.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Enums.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Color32.h"
#include "engine/render/Ray.h"
#include "engine/render/RectInt.h"
#include "engine/render/detail/Registry.h"

namespace engine {

/// Numeric values kept for scene files.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
inline constexpr assets::EnumEntry<CameraClearFlags> kCameraClearFlagsNames[] = {
    {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
    {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing}};
constexpr assets::EnumTable<CameraClearFlags> DescribeEnum(CameraClearFlags) {
    return {"CameraClearFlags", kCameraClearFlagsNames};
}

class Camera : public Behaviour {
public:
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// The enabled cameras on active objects, in draw order (depth, then creation).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return size_; }
    /// Half the visible height in world units; values at or below 0 are refused.
    void setOrthographicSize(float size);
    /// Normalised viewport rectangle on the screen (0..1, from the bottom-left).
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& backgroundColor() const { return background_; }
    void setBackgroundColor(const Color& c) { background_ = c; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }

    /// The viewport in screen pixels (bottom-left origin).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Width over height of the viewport.
    float aspect() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    /// The ray from the near plane through a screen point, along the camera's forward.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    /// World to camera space (x right, y up, z forward): the inverse of the transform without scale.
    glm::mat4 worldToCameraMatrix() const;
    /// World to window pixels from the top-left corner (what backends draw in); z stays the depth.
    glm::mat4 worldToPixelMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    /// File fields: orthographicSize, rect, depth, cullingMask, clearFlags, backgroundColor,
    /// nearClipPlane, farClipPlane.
    static void Describe(assets::TypeBuilder<Camera>& t);

private:
    float size_ = 5.0f;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color background_ = Color::black();
    float near_ = 0.3f;
    float far_ = 1000.0f;
    detail::RegistrySlot slot_;
};

}  // namespace engine
