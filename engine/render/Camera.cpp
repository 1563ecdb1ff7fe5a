/*
 * Turns an orthographic view into point conversions between world, viewport, screen and window
 * pixels, and answers which cameras are live. The conversions rest on pixelRect() and
 * worldToCameraMatrix(), which are worked out afresh on each call from the screen size and the
 * transform, so a resize or a move shows at once. Enabling puts a camera in a shared registry and
 * disabling takes it out; main() and allCameras() read that registry.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : detail::Registry<Camera>::items()) {
        if (!c->CompareTag("MainCamera")) continue;
        // "First" is the oldest, so the answer does not depend on the live set's order.
        if (!best || c->GetInstanceID() < best->GetInstanceID()) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so the registry keeps its own order.
    std::vector<Camera*> out = detail::Registry<Camera>::items();
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void Camera::setOrthographicSize(float size) {
    // Written as a negated test so that NaN is refused too. The conversions divide by size_, so a
    // zero here would break them.
    if (!(size > 0.0f)) {
        Log::Error("Camera \"" + name() + "\": orthographic size must be above 0, got " + std::to_string(size));
        return;
    }
    size_ = size;
}

void Camera::OnEnable() { detail::Registry<Camera>::Add(this, slot_); }
void Camera::OnDisable() { detail::Registry<Camera>::Remove(slot_); }

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The normalised rectangle is clipped to the screen, as the viewport can only show that part.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    // Edges are clipped, not the width: on an 800-pixel-wide screen, edges at -0.25 and 0.75
    // become 0 and 0.75, giving x 0 and width 600.
    const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

// Adding 0.5 before the cast rounds to the nearest pixel, where the cast alone would cut 399.6 to
// 399.
int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width + 0.5f); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height + 0.5f); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // With scale left out, scaling the camera's object neither zooms the view nor makes the matrix
    // impossible to invert.
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return glm::inverse(cameraToWorld);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 c = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    // With size 5 and aspect 2 the view is 20 by 10 units, so the camera-space point (5, 2.5, 3)
    // becomes (0.75, 0.75, 3).
    return {c.x / (2.0f * size_ * aspect()) + 0.5f, c.y / (2.0f * size_) + 0.5f, c.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
    // Undoes WorldToViewportPoint step by step; z must be the distance along the camera's forward,
    // not a world z.
    const glm::vec3 c{(v.x - 0.5f) * 2.0f * size_ * aspect(), (v.y - 0.5f) * 2.0f * size_, v.z};
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(c, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& s) const {
    const Rect r = pixelRect();
    // An empty viewport has no inner position, so that axis gives 0.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The near distance goes in as z, which puts the origin on the near plane. Rays from different
    // screen points start apart but run parallel, as the view has no perspective.
    const glm::vec3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
    const glm::vec3 forward = transform()->rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    return Ray{origin, glm::normalize(forward)};
}

glm::mat4 Camera::worldToPixelMatrix() const {
    // camera space -> viewport 0..1 -> screen pixels (bottom-left) -> window pixels (top-left).
    const Rect r = pixelRect();
    const float screenH = static_cast<float>(Screen::height());
    const float halfW = size_ * aspect(), halfH = size_;
    glm::mat4 m(1.0f);
    // Matrices are indexed by column, so m[3] holds the shift. For a full 800 by 600 viewport and
    // size 5, the scales are 60 and -60 and the shift is (400, 300): camera-space (1, 1) lands on
    // pixel (460, 240). The minus sign turns y to point down.
    m[0][0] = r.width / (2.0f * halfW);
    m[1][1] = -r.height / (2.0f * halfH);
    m[3][0] = r.x + r.width * 0.5f;
    m[3][1] = screenH - (r.y + r.height * 0.5f);
    return m * worldToCameraMatrix();
}

}  // namespace engine
