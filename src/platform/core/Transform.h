#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. The world matrix, rotation
// and scale are cached: a change marks the transform and its subtree dirty, and the next read
// rebuilds only what is dirty on the way up. Components that watch their object's placement hear of
// each change once, when the transform turns dirty (see Component::OnTransformChanged).
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    // Moves this transform to the end of its parent's children (drawn last, over its siblings).
    void SetAsLastSibling();
    // Moves this transform to `index` among its parent's children (the end when beyond it).
    void SetSiblingIndex(size_t index);
    Transform* Find(const std::string& childName) const;
    // Counts the changes of the children list and of each child's local placement, activation,
    // rectangle or components taken off: a layout of the children that saw the same count would
    // find them as it left them.
    uint64_t childrenVersion() const { return childrenVersion_; }
    // Counts a change of this child in its parent's childrenVersion, and stamps the child with the
    // count: a layout that kept each child's stamp finds the first one changed since.
    void TellParent() {
        if (parent_) changeStamp_ = ++parent_->childrenVersion_;
    }
    uint64_t changeStamp() const { return changeStamp_; }
    bool IsChildOf(const Transform* other) const;

    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Counts the reparentings of every transform: what was found by walking up from an object holds
    // while it stays the same.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    // Writing the value it has already changes nothing: the subtree stays clean and no watcher hears
    // of it (layouts write every element's placement again each time they run).
    void SetLocalPosition(const Vector3& p) { SetLocal(localPosition_, p); }
    void SetLocalRotation(const Quaternion& q) { SetLocal(localRotation_, q); }
    void SetLocalScale(const Vector3& s) { SetLocal(localScale_, s); }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetPosition(const Vector3& worldPosition);
    void SetRotation(const Quaternion& worldRotation);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    // Turns by Euler degrees about the object's own axes (worldSpace false) or the world's.
    void Rotate(const Vector3& degrees, bool worldSpace = false);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = {0, 1, 0});

    const Matrix4& localToWorldMatrix() const;
    // Inverted on each call: few callers want it, and a second cached matrix on every object costs more.
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;

private:
    friend class GameObject;
    friend class Engine;
    // Invariant: a clean transform has clean ancestors, so a dirty one has dirty descendants and the
    // walk down can stop at the first dirty child.
    void MarkDirty();
    void Rebuild() const;
    template <class V>
    void SetLocal(V& field, const V& value) {
        const bool same = value == field;
        field = value;  // a zero of the other sign compares equal and is kept as written
        if (same) return;
        TellParent();
        MarkDirty();
    }

    // What a change of the local placement reads and writes comes first, in one cache line: a frame
    // moving many objects (flashing tiles, vehicles) then misses one line a move, not three.
    GameObject* owner_;
    Transform* parent_ = nullptr;
    uint64_t childrenVersion_ = 0;
    uint64_t changeStamp_ = 0;
    mutable bool dirty_ = true;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1.0f};
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1.0f};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 lossyScale_{1.0f};
    static inline uint64_t hierarchyVersion_ = 0;
};

}  // namespace hexmoor::platform
