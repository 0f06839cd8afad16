#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::input {

// Keeps an object (a label, a badge) facing the way the camera looks.
class LookAtCamera : public platform::Component {
public:
    platform::Ref<platform::GameObject> sceneCamera;  // the camera's object
    void LateUpdate() override;
};

}  // namespace hexmoor::input
