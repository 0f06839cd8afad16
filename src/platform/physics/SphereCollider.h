#pragma once
#include "platform/physics/Collider.h"

namespace hexmoor::platform {

// A sphere around `center` (in the object's local space). The radius scales by the largest axis of
// the object's lossy scale.
class SphereCollider : public Collider {
public:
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

protected:
    Bounds ShapeBounds(const Pose& pose, bool synced) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vector3 ShapeClosestPoint(const Pose& pose, const Vector3& point) const override;
    void CaptureSettings() override;
    bool SettingsChanged() const override;

private:
    Vector3 center_{0.0f};
    float radius_ = 0.5f;
    void WorldSphere(const Pose& pose, bool synced, Vector3& c, float& r) const;
    Vector3 syncedCenter_{0.0f};
    float syncedRadius_ = 0.5f;
};

}  // namespace hexmoor::platform
