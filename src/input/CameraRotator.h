#pragma once
#include "platform/core/Component.h"

namespace hexmoor::input {

// Spins an object about its own vertical axis.
class CameraRotator : public platform::Component {
public:
    int speed = 10;  // degrees per second
    void Update() override;
};

}  // namespace hexmoor::input
