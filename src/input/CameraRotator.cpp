/*
 * Turns its object by speed times the frame time, so the rate does not depend on the frame rate.
 */
#include "input/CameraRotator.h"

#include "platform/core/Time.h"

namespace hexmoor::input {

void CameraRotator::Update() {
    transform()->Rotate(platform::Vector3(0.0f, static_cast<float>(speed) * platform::Time::deltaTime, 0.0f), false);
}

}  // namespace hexmoor::input
