#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace hexmoor::platform {

// A level ground under the scene: a disc at its transform's position (centre and height) painted with
// `material` (colour, pattern mask and texture scale, the pattern laid out in world units), lit by the
// scene's light and darkened by its shadows. Towards `radius` it fades into the camera's background,
// so it shows no horizon line. A camera that paints a background (Skybox, SolidColor) draws the first
// enabled ground on a layer it draws.
class GroundPlane : public Component {
public:
    MaterialPtr material;
    float radius = 20.0f;
    float fade = 0.5f;    // share of the radius, at the rim, over which the ground fades out
    float detail = 1.0f;  // how strongly the material's pattern shows, 0 to 1

    ~GroundPlane() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::platform
