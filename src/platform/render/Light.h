#pragma once
#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// Scene lighting. A directional light shines along its transform's forward axis; an ambient light
// fills from the sky (`color`) above and the ground (`groundColor`) below. The renderer uses the first
// enabled light of each type and a pleasant default when there is none.
class Light : public Component {
public:
    enum class Type { Directional, Ambient };
    Type type = Type::Directional;
    Vector3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;
    Vector3 groundColor{0.32f, 0.30f, 0.26f};  // ambient only
    // A directional light with soft shadows darkens what its light cannot reach: opaque meshes shade
    // each other and the ground. `shadowStrength` is the share of its light a shadow takes away
    // (the ambient light stays, so shade never goes black).
    enum class Shadows { None, Soft };
    Shadows shadows = Shadows::None;
    float shadowStrength = 0.7f;

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::platform
