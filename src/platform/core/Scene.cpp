/*
 * Finds a scene's living, parentless objects by scanning the engine's whole object list, so the
 * cost grows with every object held there.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace hexmoor::platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Get().objects())
        if (IsAlive(go.get()) && go->scene() == this && !go->transform()->parent()) out.push_back(go.get());
    return out;
}

}  // namespace hexmoor::platform
