#pragma once
#include <functional>
#include <string>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

class GameObject;
class Transform;

// A template object (prefab): a factory that builds a fresh object tree with its designer values.
// Awake and OnEnable of the new tree run once the builder has set every value.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    // Keeps the template's local position and rotation under the parent.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // Places the copy at a world position and rotation.
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(builder_); }

private:
    GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const;
    std::string name_;
    Builder builder_;
};

}  // namespace hexmoor::platform
