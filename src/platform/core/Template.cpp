#include "platform/core/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::platform {

GameObject* Template::Instantiate(Transform* parent) const {
    // Without a position the copy keeps the template's local placement under the parent, as an
    // interface element placed by its anchors must.
    return Build(parent, nullptr, nullptr);
}

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    return Build(parent, &position, &rotation);
}

GameObject* Template::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const {
    if (!builder_) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    engine.BeginConstruction();
    GameObject* root = engine.CreateGameObject(name_, parent ? parent->gameObject()->scene() : nullptr);
    if (parent) root->transform()->SetParent(parent, false);
    builder_(*root);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    engine.EndConstruction();
    return root;
}

}  // namespace hexmoor::platform
