/*
 * Computes placements in a tree of transforms. The local position, rotation and scale are the
 * source; setters of world values convert into the parent's space and go through the local
 * setters, which mark the subtree dirty. World getters call Rebuild on a dirty transform, which
 * brings its dirty ancestors up to date first. Changes are also counted in the parent by
 * TellParent, which acts on the current parent_, so it matters which parent is set when it is
 * called.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace hexmoor::platform {

Transform* Transform::Find(const std::string& childName) const {
    for (auto* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; a null other gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // World values are read before parent_ changes; afterwards they would be worked out against
    // the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    // Called here for the old parent and again after the switch for the new one, so that both see
    // their children change.
    TellParent();
    ++hierarchyVersion_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    TellParent();
    // The reads above left this transform clean, so this call is sure to reach the watchers and
    // the subtree.
    MarkDirty();
    if (worldPositionStays) {
        SetPositionAndRotation(wp, wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        // The parent's scale is divided out per axis: a world scale of 3 under a parent at -2
        // gives 3 / 2 * -1 = -1.5. The floor of 1e-6 prevents a division by zero, and a parent
        // axis of 0 gives a local scale of 0.
        SetLocalScale(ws / glm::max(glm::abs(ps), Vector3(1e-6f)) * glm::sign(ps));
    }
    owner_->OnParentChanged();
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    TellParent();
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    TellParent();
    std::erase(siblings, this);
    // The index is clamped after the erase: with siblings A, B and C, moving A to 5 gives min(5,
    // 2) and puts it after C.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

Vector3 Transform::localEulerAngles() const { return EulerFromQuaternion(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(QuaternionFromEuler(d)); }

void Transform::MarkDirty() {
    if (dirty_) return;
    // Set before the watchers are told, so one that reads the placement in its callback gets the
    // new values.
    dirty_ = true;
    owner_->NotifyTransformChanged();
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::Rebuild() const {
    const Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1.0f), localScale_);
    if (parent_) {
        const Transform& p = *parent_;
        if (p.dirty_) p.Rebuild();
        world_ = p.world_ * local;
        worldRotation_ = p.worldRotation_ * localRotation_;
        // A per-axis product that ignores rotation, so for a rotated child of an unevenly scaled
        // parent it only approximates what the matrix does.
        lossyScale_ = p.lossyScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) Rebuild();
    return world_;
}
Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// Reading the placement cleans the transform, so that the next change is heard by the watchers.
Vector3 Transform::position() const {
    if (dirty_) Rebuild();
    return parent_ ? Vector3(world_[3]) : localPosition_;
}
Quaternion Transform::rotation() const {
    if (dirty_) Rebuild();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    if (dirty_) Rebuild();
    return lossyScale_;
}
Vector3 Transform::eulerAngles() const { return EulerFromQuaternion(rotation()); }

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1.0f)) : p);
}
void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse on the left gives the local part.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
void Transform::SetEulerAngles(const Vector3& d) { SetRotation(QuaternionFromEuler(d)); }
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 1) moves one world unit forward whatever the
    // object's scale.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& degrees, bool worldSpace) {
    Quaternion r = QuaternionFromEuler(degrees);
    // The side of the product decides the axes: r on the left turns about the world's, on the
    // right about the object's own.
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = AngleAxis(degrees, axis);
    // The offset from the point is turned, then the object itself by the same q. A half turn about
    // y around the origin takes (2, 0, 0) to (-2, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
// Applies rotation only, so unlike TransformPoint the result keeps its length and ignores position
// and scale.
Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

}  // namespace hexmoor::platform
