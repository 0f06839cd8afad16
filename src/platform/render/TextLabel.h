#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// Text in the world, centred on the object's position: facing the camera, or lying in the object's
// own x-y plane, read by a viewer looking along the object's forward axis.
class TextLabel : public Component {
public:
    enum class Align { Left, Center, Right };
    std::string text;       // UTF-8
    Vector4 color{1.0f};
    Vector4 outlineColor{0.0f, 0.0f, 0.0f, 0.6f};  // alpha 0 for none
    float size = 0.3f;      // height of a line in world units
    bool faceCamera = true;
    Align align = Align::Center;

    ~TextLabel() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::platform
