#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A flat picture in the world, centred on the object: a rounded quad of `size` world units, facing
// the camera or lying in the object's x-y plane. `sprite` names a procedural picture ("" = plain).
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Vector4 color{1.0f};
    Vector2 size{0.5f, 0.5f};
    float cornerRadius = 0.0f;  // fraction of the smaller side, 0.5 makes a circle or a pill
    bool faceCamera = true;
    int sortingOrder = 0;       // higher draws later among sprites

    ~SpriteRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::platform
