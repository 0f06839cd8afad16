#pragma once
#include <glm/glm.hpp>

#include "platform/render/FrustumPlanes.h"

namespace hexmoor::platform {

class Camera;

// What every pass of one camera reads: where it draws, how it sees, the scene's light and fog.
struct CameraView {
    Camera* camera = nullptr;
    glm::vec4 pixelRect{0.0f};
    glm::mat4 viewProj{1.0f};
    FrustumPlanes frustum{};
    glm::vec3 position{0.0f}, forward{0.0f}, right{0.0f}, up{0.0f};
    float pixelsPerUnitAtOne = 1.0f;  // screen pixels of one world unit one unit in front of the lens
    glm::vec3 background{0.0f};
    // The first directional and ambient lights the camera sees, or a late-afternoon sun and a blue sky.
    glm::vec3 lightDir{0.0f}, lightColor{0.0f}, sky{0.0f}, ground{0.0f};
    glm::vec3 fogColor{0.0f};
    glm::vec2 fogRange{0.0f};  // start, end
    float time = 0.0f;         // scaled game time, wrapped (moves the water)

    static CameraView Of(Camera* camera);
};

}  // namespace hexmoor::platform
