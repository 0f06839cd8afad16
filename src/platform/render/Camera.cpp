/*
 * Converts points between world, viewport and screen space, and keeps the enabled cameras listed.
 * Viewport space runs from 0 to 1 across pixelRect, and the screen conversions go through it in
 * both directions. z stays the distance along the camera's forward axis at every stage, so a point
 * can be taken to the screen and back. Enabling and disabling a camera updates the shared registry
 * that main and allCameras search.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

namespace {
// Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
Vector2 HalfExtents(const Camera& c) {
    if (c.orthographic) return {c.orthographicSize * c.aspect(), c.orthographicSize};
    // With a field of view of 60 degrees h is tan 30, about 0.577; at an aspect of 2 the half
    // width is 1.155.
    float h = std::tan(glm::radians(c.fieldOfView) * 0.5f);
    return {h * c.aspect(), h};
}
}  // namespace

Vector4 Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    Vector4 r = glm::clamp(rect, Vector4(0.0f), Vector4(1.0f));
    float x0 = r.x * w, y0 = r.y * h;
    // The far edges are cut at the screen's border: x 0.5 with width 0.8 ends at 1.0, not 1.3, so
    // the viewport is half the screen wide.
    float x1 = std::min(1.0f, r.x + r.z) * w, y1 = std::min(1.0f, r.y + r.w) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::aspect() const {
    Vector4 p = pixelRect();
    // A viewport without height would divide by zero here.
    return p.w > 0.0f ? p.z / p.w : 1.0f;
}

Matrix4 Camera::cameraToWorldMatrix() const {
    return glm::translate(Matrix4(1.0f), transform()->position()) * glm::mat4_cast(transform()->rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
    if (worldToCameraDirty_) {
        // Reading the placement cleans the transform, so its next change is heard.
        worldToCamera_ = glm::inverse(cameraToWorldMatrix());
        worldToCameraDirty_ = false;
    }
    return worldToCamera_;
}

Matrix4 Camera::projectionMatrix() const {
    // Camera space looks along +z (left-handed), so the LH projections apply unchanged.
    float n = nearClipPlane, f = std::max(farClipPlane, nearClipPlane + 1e-3f);
    if (orthographic) {
        Vector2 e = HalfExtents(*this);
        return glm::orthoLH_NO(-e.x, e.x, -e.y, e.y, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 v = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    Vector2 e = HalfExtents(*this);
    // Perspective extents grow with distance, hence the division by z. A point in the camera's own
    // plane has no projection and lands in the viewport's centre; one behind the camera has a
    // negative z and comes out mirrored, so z's sign matters to the caller.
    Vector2 ndc = orthographic ? Vector2(v.x, v.y) / e
                               : (std::abs(v.z) > 1e-7f ? Vector2(v.x, v.y) / (e * v.z) : Vector2(0.0f));
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    Vector2 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f};
    Vector2 e = HalfExtents(*this);
    Vector2 xy = orthographic ? ndc * e : ndc * e * viewport.z;
    return Vector3(cameraToWorldMatrix() * Vector4(xy.x, xy.y, viewport.z, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Vector4 p = pixelRect();
    return {p.z > 0 ? (s.x - p.x) / p.z : 0.0f, p.w > 0 ? (s.y - p.y) / p.w : 0.0f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Vector4 p = pixelRect();
    return {p.x + v.x * p.z, p.y + v.y * p.w, v.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    Vector3 a = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Two depths on the same viewport point give the direction: the rays fan out in perspective
    // and run along the forward axis in orthographic, with no separate case.
    Vector3 b = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.0f});
    Ray ray;
    ray.origin = a;
    ray.direction = glm::normalize(b - a);
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Removed here as well, so that the registry keeps no pointer to a destroyed camera.
Camera::~Camera() { RenderRegistry<Camera>::Remove(this); }
void Camera::OnEnable() { RenderRegistry<Camera>::Add(this); }
void Camera::OnDisable() { RenderRegistry<Camera>::Remove(this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : RenderRegistry<Camera>::items())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Stable, so cameras of equal depth keep the registry's order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : RenderRegistry<Camera>::items()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace hexmoor::platform
