#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace hexmoor::platform {

class PhysicsWorld;

// A shape that physics queries can find. It lies on its object's layer and follows the object's world
// position, rotation and lossy scale. The physics world takes in creation, enabling, disabling,
// movement, layer and setting changes only at the next physics step (or an explicit
// PhysicsWorld::SyncTransforms); a destroyed collider is never returned once it is gone. Each such
// change queues the collider for that step, so a step costs the colliders that changed.
class Collider : public Component {
public:
    Collider() { WatchPlacement(); }
    ~Collider() override;

    // The world-space box around the shape, from the current transform and settings.
    Bounds bounds() const;
    // The shape as the physics world last saw it: ray cast against this collider alone (a ray that
    // starts inside the shape does not hit it), and the nearest point of the shape (the point itself
    // when inside). Both miss (false / the point itself) while the collider is not in the world.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    Vector3 ClosestPoint(const Vector3& point) const;
    // Whether the physics world currently holds this collider (as of the last physics step).
    bool inPhysicsWorld() const { return present_; }

    // The world placement a shape is evaluated at.
    struct Pose {
        Vector3 position{0.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1.0f};
        bool operator==(const Pose&) const = default;
    };

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override;
    // For the shapes' setters: the live settings differ from those the world holds.
    void SettingsEdited();

    // The shape with the given placement, from the live settings (synced = false) or from the copy
    // taken at the last sync (synced = true).
    virtual Bounds ShapeBounds(const Pose& pose, bool synced) const = 0;
    // Nearest entering hit with 0 < distance <= maxDistance; false when the origin is inside.
    virtual bool ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The nearest point of the synced shape; the point itself when inside.
    virtual Vector3 ShapeClosestPoint(const Pose& pose, const Vector3& point) const = 0;
    // Copies the live settings into the synced copy.
    virtual void CaptureSettings() = 0;
    // Whether the live settings differ from the synced copy.
    virtual bool SettingsChanged() const = 0;

    Pose CurrentPose() const;

private:
    friend class PhysicsWorld;
    Pose physicsPose_;
    Bounds physicsBounds_;
    int physicsLayer_ = 0;
    bool present_ = false;     // in the grid as of the last sync
    int32_t worldSlot_ = -1;   // index of this collider's entry in the physics world
    uint64_t worldEpoch_ = 0;  // the world's reset count when registered
};

}  // namespace hexmoor::platform
