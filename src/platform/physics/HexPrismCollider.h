#pragma once
#include "platform/physics/Collider.h"

namespace hexmoor::platform {

// An upright prism over a pointy-top hexagon in the object's local x-z plane: corners at +z and -z,
// flat sides facing +x and -x. `radius` is the corner radius; the default makes the inner radius 0.5,
// so cells whose centres lie 1.0 apart touch. `height` runs along local y around `center`.
class HexPrismCollider : public Collider {
public:
    static constexpr float kDefaultRadius = 0.57735027f;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value) {
        center_ = value;
        SettingsEdited();
    }
    float radius() const { return radius_; }
    void SetRadius(float value) {
        radius_ = value;
        SettingsEdited();
    }
    float height() const { return height_; }
    void SetHeight(float value) {
        height_ = value;
        SettingsEdited();
    }

protected:
    Bounds ShapeBounds(const Pose& pose, bool synced) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vector3 ShapeClosestPoint(const Pose& pose, const Vector3& point) const override;
    void CaptureSettings() override;
    bool SettingsChanged() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = kDefaultRadius;
    float height_ = 0.2f;
    Vector3 syncedCenter_{0.0f};
    float syncedRadius_ = kDefaultRadius;
    float syncedHeight_ = 0.2f;
};

}  // namespace hexmoor::platform
