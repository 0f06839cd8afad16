#include "input/LookAtCamera.h"

namespace hexmoor::input {

void LookAtCamera::LateUpdate() {
    if (!sceneCamera) return;
    const auto camRotation = sceneCamera->transform()->rotation();
    const auto own = transform()->position();
    // own position minus the camera's backward direction: forward parallel to the camera's
    transform()->LookAt(own - camRotation * platform::Vector3(0, 0, -1), camRotation * platform::Vector3(0, 1, 0));
}

}  // namespace hexmoor::input
