/*
 * Forwards each query to the single PhysicsWorld and keeps no state of its own. The answers come
 * from the snapshot taken at the last sync, so a collider moved since then is still found at its
 * old place. Code that moves something and queries it in the same step calls SyncTransforms in
 * between.
 */
#pragma once
#include "platform/physics/PhysicsWorld.h"

namespace hexmoor::platform {

// The physics queries as plain calls on the one physics world.
class Physics {
public:
    static constexpr float kInfinity = PhysicsWorld::kInfinity;

    // A maxDistance that is zero, negative or NaN gives no hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask);
    }
    // The same, filling `hit`; false (hit untouched) when nothing is met.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        auto found = PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask);
        if (found) hit = *found;
        return found.has_value();
    }
    // Unlike Raycast it cannot stop at the first hit, so a long ray walks its whole way through
    // the grid.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().RaycastAll(ray, maxDistance, layerMask);
    }
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask);
    }
    // Into `results` (cleared first), reusing its storage; returns the count.
    static size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                        LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().OverlapSphere(center, radius, layerMask, results);
    }
    // Stops at the first collider that passes, which makes it cheaper than testing whether
    // OverlapSphere's list is empty.
    static bool CheckSphere(const Vector3& center, float radius,
                            LayerMask layerMask = LayerMask::DefaultRaycastLayers()) {
        return PhysicsWorld::Get().CheckSphere(center, radius, layerMask);
    }
    static void SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
};

}  // namespace hexmoor::platform
