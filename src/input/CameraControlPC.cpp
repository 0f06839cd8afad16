/*
 * Polls keyboard and mouse each frame and turns them into camera pans, height changes, zoom and
 * drag rotation. Update handles the input lock first, then moves by the keys, ramps the speed for
 * the next frame, zooms, rotates and finally limits the move. Mode changes arrive as an event and
 * switch the whole component on or off after a delay; the subscription lasts until OnDestroy, so a
 * disabled component can still be switched on again.
 */
#include "input/CameraControlPC.h"

#include "input/CameraInputLock.h"
#include "input/PanSpeedRamp.h"
#include "platform/core/RuntimePlatform.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

namespace hexmoor::input {

using namespace platform;

namespace {
bool Held(const char* key) { return InputSystem::Get().keyboard().key(key).isPressed(); }
}  // namespace

bool CameraControlPC::isPlatformHasMouseAndKeyBoard() { return RuntimePlatform::hasMouseAndKeyboard; }
bool CameraControlPC::isPlatformHasTouchScreen() { return RuntimePlatform::hasTouchScreen; }

bool CameraControlPC::upButtonOrAxis() const { return isPlatformHasMouseAndKeyBoard() && Held("w"); }
bool CameraControlPC::downButtonOrAxis() const { return isPlatformHasMouseAndKeyBoard() && Held("s"); }
bool CameraControlPC::leftButtonOrAxis() const { return isPlatformHasMouseAndKeyBoard() && Held("a"); }
bool CameraControlPC::rightButtonOrAxis() const { return isPlatformHasMouseAndKeyBoard() && Held("d"); }
bool CameraControlPC::isIncreasePanSpeed() const {
    return isPlatformHasMouseAndKeyBoard() &&
           (Held("w") || Held("s") || Held("a") || Held("d") || Held("e") || Held("q"));
}

bool CameraControlPC::isPointerOverWidget() {
    EventSystem* events = EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

// Without a GameMode this counts as camera mode, so turning works there too.
bool CameraControlPC::isCameraMode() {
    auto* mode = board::GameMode::Instance();
    return !mode || mode->currentMode() == board::GameMode::Mode::CameraControl;
}

void CameraControlPC::Awake() {
    if (firstActive_) {
        firstActive_ = false;
        zoomLimit = {15.0f, 65.0f};
        initialRot = transform()->rotation();
        panSpeed = minPanSpeed;
    }
    board::GameMode::OnChangeMode.Subscribe(this, &CameraControlPC::OnChangeMode);
}

void CameraControlPC::OnDestroy() { board::GameMode::OnChangeMode.Unsubscribe(this, &CameraControlPC::OnChangeMode); }

void CameraControlPC::OnChangeMode(board::GameMode::Mode mode) {
    if (gameObject()->activeInHierarchy()) StartRoutine(cr_applyMode(mode));
}

Routine CameraControlPC::cr_applyMode(board::GameMode::Mode mode) {
    co_await WaitSeconds{0.25f};
    SetEnabled(mode == board::GameMode::Mode::CameraControl);
}

void CameraControlPC::Update() {
    const float dt = Time::deltaTime;
    if (CameraInputLock::isLocked()) {
        // Behind a modal card: no key, wheel or drag reaches the camera, and no ramp builds up.
        PanSpeedRamp::Step(false, dt, minPanSpeed, maxPanSpeed, secToMaxSpeed, panIncrease, panSpeed);
        rotationActive = false;
        // Forgets the press, so a button still held when the lock ends needs a new press before it
        // turns the view.
        dragStartedOnBoard_ = false;
        // The pointer is tracked while locked too; otherwise a press in the first frame after
        // unlocking would turn the view by the whole distance moved meanwhile.
        const Vector2 mp = InputSystem::Get().mouse().position.ReadValue();
        lastMousePosition = Vector3(mp.x, mp.y, 0.0f);
        return;
    }
    const Vector3 before = transform()->position();
    if (RTSMode) FlyCameraMode = false;
    else if (FlyCameraMode) RTSMode = false;

    panMovement = Vector3(0.0f);
    // At speed 4 and a frame of 0.02 s the step is 0.08. Keys add up, so w and s together cancel
    // out, though isIncreasePanSpeed still reports a held key.
    const float step = panSpeed * dt;
    if (upButtonOrAxis()) panMovement += Vector3(0, 0, 1) * step;
    if (downButtonOrAxis()) panMovement += Vector3(0, 0, -1) * step;
    if (leftButtonOrAxis()) panMovement += Vector3(-1, 0, 0) * step;
    if (rightButtonOrAxis()) panMovement += Vector3(1, 0, 0) * step;
    if (Held("q")) panMovement += Vector3(0, 1, 0) * step;
    if (Held("e")) panMovement += Vector3(0, -1, 0) * step;

    if (RTSMode) transform()->Translate(panMovement, true);
    else if (FlyCameraMode) transform()->Translate(panMovement, false);

    PanSpeedRamp::Step(isIncreasePanSpeed(), dt, minPanSpeed, maxPanSpeed, secToMaxSpeed, panIncrease, panSpeed);

    auto& mouse = InputSystem::Get().mouse();
    if (Camera* cam = Camera::main()) {
        // A scroll of 1 with zoomSpeed 3 narrows 60 degrees to 57; the clamp then holds the result
        // within zoomLimit.
        cam->fieldOfView -= mouse.scroll.ReadValue().y * zoomSpeed;
        cam->fieldOfView = Mathf::Clamp(cam->fieldOfView, zoomLimit.x, zoomLimit.y);
    }

    if (rotationEnabled) {
        const Vector2 mp = mouse.position.ReadValue();
        const Vector3 mousePosition(mp.x, mp.y, 0.0f);
        // A drag turns the view only when it began on the board in camera mode: a press on the
        // interface (the tile in hand, a button) must not swing the camera while the mode changes.
        if (mouse.leftButton.wasPressedThisFrame())
            dragStartedOnBoard_ = !isPointerOverWidget() && isCameraMode();
        // The mode is checked again in each frame, so a drag stops turning as soon as the mode
        // changes, even before cr_applyMode disables the component.
        if (mouse.leftButton.isPressed() && dragStartedOnBoard_ && isCameraMode()) {
            rotationActive = true;
            Vector3 d(0.0f);
            // A last position outside the window leaves d at zero, so a pointer coming back in
            // does not swing the view by the jump.
            if (lastMousePosition.x >= 0 && lastMousePosition.x <= Screen::width && lastMousePosition.y >= 0 &&
                lastMousePosition.y <= Screen::height)
                d = mousePosition - lastMousePosition;
            const float k = rotateSpeed * dt;
            // Vertical mouse movement turns about x, sideways movement about y. With rotateSpeed 6
            // and 0.02 s, 10 pixels to the right give 1.2 degrees.
            transform()->Rotate(Vector3(-d.y * k, d.x * k, 0.0f), true);
            Vector3 e = transform()->eulerAngles();
            // Sets z back to zero, since combined turns about x and y would build up a roll.
            transform()->SetEulerAngles(Vector3(e.x, e.y, 0.0f));
        }
        // rotationActive is set only by a drag that began on the board, so releasing a press made
        // on a widget does not touch the rotation.
        if (mouse.leftButton.wasReleasedThisFrame() && rotationActive) {
            rotationActive = false;
            if (RTSMode) {
                float t = Mathf::Clamp01(0.5f * static_cast<float>(Time::time));
                transform()->SetRotation(glm::slerp(transform()->rotation(), initialRot, t));
            }
        }
        lastMousePosition = mousePosition;
    }

    // The limits bound this control's own moves: a camera that the touch camera took beyond them
    // (a pinch zoom-out) stays where it is instead of springing back.
    if (enableMovementLimits && panMovement != Vector3(0.0f))
        PanSpeedRamp::ClampMove(transform(), before, heightLimit, lenghtLimit, widthLimit, pos);
}

}  // namespace hexmoor::input
