#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Button;
class Camera;
}  // namespace hexmoor::platform

namespace hexmoor::input {

// A button that brings the camera back, in a short tween, to where it stood when the scene began.
class CameraBoardBounds;

class UIResetCamera : public platform::Component {
public:
    // When set, the button frames the whole board (seen as at the start) instead of going back to
    // the start position: a grown board no longer fits the first view.
    platform::Ref<CameraBoardBounds> framing;
    platform::Ref<platform::Camera> cam;
    float moveDelay = 1.0f;
    platform::Ref<platform::Button> buttonReset;
    platform::Vector3 cameraPosition{0.0f};
    platform::Quaternion cameraRotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;

    void AlignCamera();
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine cr_reenable();
};

}  // namespace hexmoor::input
