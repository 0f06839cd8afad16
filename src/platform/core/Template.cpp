#include "platform/core/Template.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::platform {

GameObject* Template::Instantiate(Transform* parent) const {
    return Instantiate(Vector3(0.0f), kIdentityRotation, parent);
}

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    if (!builder_) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    Engine& engine = Engine::Get();
    engine.BeginConstruction();
    GameObject* root = engine.CreateGameObject(name_, parent ? parent->gameObject()->scene() : nullptr);
    if (parent) root->transform()->SetParent(parent, false);
    builder_(*root);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    engine.EndConstruction();
    return root;
}

}  // namespace hexmoor::platform
