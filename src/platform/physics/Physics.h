#pragma once
#include "platform/physics/PhysicsWorld.h"

namespace hexmoor::platform {

// The physics queries as plain calls on the one physics world.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask);
    }
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask);
    }
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask);
    }
    static bool CheckSphere(const Vector3& center, float radius,
                            LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().CheckSphere(center, radius, layerMask);
    }
    static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
};

}  // namespace hexmoor::platform
