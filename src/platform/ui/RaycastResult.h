#pragma once
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {

class Graphic;

// An interface element under a screen point; lower `depth` is nearer the viewer (0 = topmost).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    glm::vec2 screenPosition{0.0f};
    int sortingOrder = 0;
    int depth = 0;

    bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace hexmoor::platform
