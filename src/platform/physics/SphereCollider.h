#pragma once
#include "platform/physics/Collider.h"

namespace hexmoor::platform {

// A sphere around `center` (in the object's local space). The radius scales by the largest axis of
// the object's lossy scale.
class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

protected:
    Bounds ShapeBounds(const Pose& pose, bool synced) const override;
    bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vector3 ShapeClosestPoint(const Pose& pose, const Vector3& point) const override;
    void CaptureSettings() override;
    bool SettingsChanged() const override;

private:
    void WorldSphere(const Pose& pose, bool synced, Vector3& c, float& r) const;
    Vector3 syncedCenter_{0.0f};
    float syncedRadius_ = 0.5f;
};

}  // namespace hexmoor::platform
