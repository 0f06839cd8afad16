#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

#include "platform/math/Ray.h"

namespace hexmoor::platform {

// A view into the world. Pure math: works without a window; the renderer reads it each frame.
// Screen positions are pixels of the whole Screen with the origin at the bottom left, y up; a screen
// point's z is the distance from the camera along its forward axis, in world units.
// The camera looks along its transform's +z, +x is to the right on screen (a left-handed view).
class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half of the view's height in world units (orthographic)
    uint32_t cullingMask = 0xFFFFFFFFu;
    float depth = 0.0f;                    // cameras draw in increasing depth
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport x, y, width, height as fractions of the screen
    ClearFlags clearFlags = ClearFlags::Skybox;
    Vector4 backgroundColor{0.53f, 0.74f, 0.90f, 1.0f};
    // Pixels: a SolidColor background painted as a card with rounded corners, keeping what was
    // drawn before the camera in the corners (0: the whole viewport).
    float backgroundCornerRadius = 0.0f;

    // The viewport in pixels: x, y, width, height.
    Vector4 pixelRect() const;
    float pixelWidth() const { return pixelRect().z; }
    float pixelHeight() const { return pixelRect().w; }
    float aspect() const;
    bool DrawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }

    Matrix4 cameraToWorldMatrix() const;  // position and rotation of the transform, no scale
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;  // OpenGL clip space (-1..1 depth)

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera; none without one.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order (depth, then the order they were enabled).
    static std::vector<Camera*> allCameras();

    Camera() { WatchPlacement(); }
    ~Camera() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override { worldToCameraDirty_ = true; }

private:
    // The inverse of the camera's placement, made again only after it moved: every conversion of
    // a point to the screen needs it.
    mutable Matrix4 worldToCamera_{1.0f};
    mutable bool worldToCameraDirty_ = true;
};

}  // namespace hexmoor::platform
