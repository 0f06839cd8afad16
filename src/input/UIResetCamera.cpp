/*
 * Remembers the camera's position, rotation and field of view in Awake and tweens all three back
 * on a click, with the button locked until the tween time is over.
 */
#include "input/UIResetCamera.h"

#include "input/CameraBoardBounds.h"
#include "platform/render/Camera.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Button.h"

namespace hexmoor::input {

using namespace platform;

void UIResetCamera::Awake() {
    buttonReset = GetComponent<Button>();
    if (cam) {
        cameraPosition = cam->transform()->position();
        cameraRotation = cam->transform()->rotation();
        fieldOfView = cam->fieldOfView;
    }
    if (buttonReset) buttonReset->onClick.Subscribe(this, &UIResetCamera::AlignCamera);
}

void UIResetCamera::OnDestroy() {
    if (buttonReset) buttonReset->onClick.Unsubscribe(this, &UIResetCamera::AlignCamera);
}

void UIResetCamera::AlignCamera() {
    Camera* camera = cam.get();
    if (!camera) return;
    const Vector3 to = framing ? framing->FramingPosition(cameraRotation, fieldOfView) : cameraPosition;
    DOMove(camera->transform(), to, moveDelay);
    DORotateQuaternion(camera->transform(), cameraRotation, moveDelay);
    // The setter runs over the next moveDelay seconds, so it asks the Ref for the camera at each
    // step and skips the write when there is none.
    Ref<Camera> target = camera;
    DOTweenFloat(camera->fieldOfView, fieldOfView, moveDelay, [target](float v) {
        if (Camera* c = target.get()) c->fieldOfView = v;
    });
    // Locked for the same moveDelay as the tweens, so a second click cannot start a competing set.
    if (buttonReset) buttonReset->interactable = false;
    StartRoutine(cr_reenable());
}

Routine UIResetCamera::cr_reenable() {
    co_await WaitSeconds{moveDelay};
    if (buttonReset) buttonReset->interactable = true;
}

}  // namespace hexmoor::input
