#pragma once
#include "platform/physics/Collider.h"

namespace hexmoor::platform {

// A box of `size` around `center`, both in the object's local space; turns and scales with the object.
class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value) {
        center_ = value;
        SettingsEdited();
    }
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& value) {
        size_ = value;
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
    Vector3 size_{1.0f};
    Vector3 syncedCenter_{0.0f};
    Vector3 syncedSize_{1.0f};
};

}  // namespace hexmoor::platform
