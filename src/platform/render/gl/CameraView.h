#pragma once
#include <limits>
#include <glm/glm.hpp>

#include "platform/render/FrustumPlanes.h"

namespace hexmoor::platform {

class Camera;
class GroundPlane;
class ShaderProgram;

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
    float sunShadowStrength = 0.0f;  // 0: the sun casts no shadows
    // The sun's shadow map as the shadow pass fitted it to this view (strength 0: none drawn).
    struct Shadow {
        glm::mat4 matrix{1.0f};  // world to the map's texture coordinates and depth, all in [0, 1]
        float strength = 0.0f;
        float normalOffset = 0.0f;  // world units receivers look up from, off their surface
        float contactLift = 0.0f;   // a few hundredths of a tile in the maps' depth
        // How far from the ground's centre a shadow or a foot's shade can fall on the ground (world
        // units): beyond it the ground is drawn without looking the maps up.
        float groundReach = std::numeric_limits<float>::max();
        // The maps are bound: the meshes take their shadowed programs in every view, lit wholly
        // where strength is 0 (no sun, no casters), so a run links one program of each pair, and
        // the views of a scene switch none in the middle of play.
        bool mapped = false;
    } shadow;
    const GroundPlane* groundPlane = nullptr;  // the first ground the camera sees, or none
    glm::vec3 fogColor{0.0f};
    glm::vec2 fogRange{0.0f};  // start, end
    float time = 0.0f;         // scaled game time, wrapped (moves the water)

    static CameraView Of(Camera* camera);
    // The view, light, fog, shadow and time every lit program reads (the shadow map on its unit).
    void SetSceneUniforms(ShaderProgram& program) const;
};

}  // namespace hexmoor::platform
