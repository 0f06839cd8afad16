/*
 * Ties a collider's life cycle to the physics world and runs queries against the state that world
 * last synced. Enabling registers the collider; disabling, moving, relayering or editing it only
 * calls Touch, and destruction unregisters it. The bounds come from the live transform and
 * settings, whereas Raycast and ClosestPoint use physicsPose_ and need present_.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace hexmoor::platform {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Collider::~Collider() {
    // OnDestroy may already have unregistered this collider, so Unregister has to tolerate a
    // second call.
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Unregister(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Register(this); }

// Leaving the world waits for the next sync, like every other change.
void Collider::OnDisable() { SettingsEdited(); }
void Collider::OnTransformChanged() { SettingsEdited(); }
void Collider::OnLayerChanged() { SettingsEdited(); }

void Collider::SettingsEdited() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Touch(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Existing()) world->Unregister(this);
}

Collider::Pose Collider::CurrentPose() const {
    const Transform* t = transform();
    return {t->position(), t->rotation(), t->lossyScale()};
}

Bounds Collider::bounds() const { return ShapeBounds(CurrentPose(), false); }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // The negated comparison also turns away a NaN distance.
    if (!present_ || !(maxDistance > 0.0f)) return false;
    if (!ShapeRaycast(physicsPose_, ray, maxDistance, hit)) return false;
    hit.collider = const_cast<Collider*>(this);
    return true;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    if (!present_) return point;
    return ShapeClosestPoint(physicsPose_, point);
}

}  // namespace hexmoor::platform
