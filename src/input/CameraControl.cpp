/*
 * Turns a held finger into camera pans and pinch steps into field of view changes. Touch events
 * start and stop a routine that refreshes direction each frame; Update reads that shared direction
 * to move the transform, then ramps the speed for the next frame and applies the limits. Direction
 * keeps its value between frames, so ending a touch or stepping the zoom has to zero it. The
 * routine and the zoom act only in the mode CameraControl.
 */
#include "input/CameraControl.h"

#include <cmath>

#include "input/InputManager.h"
#include "input/PanSpeedRamp.h"
#include "platform/core/RuntimePlatform.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace hexmoor::input {

using namespace platform;
using Mode = board::GameMode::Mode;

bool CameraControl::isPlatformHasTouchScreen() { return RuntimePlatform::hasTouchScreen; }
bool CameraControl::isPlatformHasMouseAndKeyBoard() { return RuntimePlatform::hasMouseAndKeyboard; }

// Compares the two parts so that the larger one names the side: a direction of (0.6, 0.8) counts
// as up and not as right. Without a touch screen the answer is false, which keeps Update from
// panning.
bool CameraControl::upButtonOrAxis() const {
    return isPlatformHasTouchScreen() && direction.y > 0 && std::abs(direction.y) > std::abs(direction.x);
}
bool CameraControl::downButtonOrAxis() const {
    return isPlatformHasTouchScreen() && direction.y < 0 && std::abs(direction.y) > std::abs(direction.x);
}
bool CameraControl::leftButtonOrAxis() const {
    return isPlatformHasTouchScreen() && direction.x < 0 && std::abs(direction.x) > std::abs(direction.y);
}
bool CameraControl::rightButtonOrAxis() const {
    return isPlatformHasTouchScreen() && direction.x > 0 && std::abs(direction.x) > std::abs(direction.y);
}
bool CameraControl::isIncreasePanSpeed() const {
    return isPlatformHasTouchScreen() && (direction.x != 0.0f || direction.y != 0.0f);
}

void CameraControl::Awake() {
    // The flag makes a repeated Awake leave zoomLimit and panSpeed as they are.
    if (firstActive_) {
        firstActive_ = false;
        zoomLimit = {15.0f, 65.0f};
        panSpeed = minPanSpeed;
    }
    input = InputManager::Instance();
    gameMode = board::GameMode::Instance();
    if (input) {
        input->OnStartPrimaryTouch.Subscribe(this, &CameraControl::OnStartTouch);
        input->OnEndPrimaryTouch.Subscribe(this, &CameraControl::OnEndTouch);
        input->OnStartZoomIn.Subscribe(this, &CameraControl::OnZoomIn);
        input->OnStartZoomOut.Subscribe(this, &CameraControl::OnZoomOut);
    }
}

void CameraControl::OnDestroy() {
    if (InputManager* manager = input.get()) {
        manager->OnStartPrimaryTouch.Unsubscribe(this, &CameraControl::OnStartTouch);
        manager->OnEndPrimaryTouch.Unsubscribe(this, &CameraControl::OnEndTouch);
        manager->OnStartZoomIn.Unsubscribe(this, &CameraControl::OnZoomIn);
        manager->OnStartZoomOut.Unsubscribe(this, &CameraControl::OnZoomOut);
    }
}

void CameraControl::OnStartTouch(Vector2 position, float) {
    if (!gameObject()->activeInHierarchy()) return;
    // Stops the loop of an earlier touch first, so that two loops do not write direction at once.
    StopRoutine(touchCoroutine);
    touchCoroutine = StartRoutine(cr_touch());
    startPosition = position;
}

void CameraControl::OnEndTouch(Vector2, float) {
    StopRoutine(touchCoroutine);
    direction = Vector3(0.0f);
}

Routine CameraControl::cr_touch() {
    for (;;) {
        if (input && !input->isZooming && gameMode && gameMode->currentMode() == Mode::CameraControl) {
            Vector3 d(input->PrimoryTouchScreenPosition() - startPosition, 0.0f);
            // Only the angle of the drag counts: a finger 30 right and 40 up gives (0.6, 0.8), the
            // same as 300 and 400. A finger still at its start gives zero, since normalising a
            // zero vector would divide by zero.
            direction = glm::length(d) > 0.0f ? glm::normalize(d) : Vector3(0.0f);
        }
        co_await NextFrame{};
    }
}

void CameraControl::Zoom(float degrees) {
    if (!gameMode || gameMode->currentMode() != Mode::CameraControl) return;
    direction = Vector3(0.0f);
    // With zoomSpeed 2, a zoom-in step at 16 degrees asks for 14 and gets the lower limit 15.
    if (Camera* cam = Camera::main()) cam->fieldOfView = Mathf::Clamp(cam->fieldOfView + degrees, zoomLimit.x, zoomLimit.y);
}

void CameraControl::OnZoomIn() { Zoom(-zoomSpeed); }
void CameraControl::OnZoomOut() { Zoom(zoomSpeed); }

void CameraControl::Update() {
    const float dt = Time::deltaTime;
    if (RTSMode) FlyCameraMode = false;
    else if (FlyCameraMode) RTSMode = false;

    panMovement = Vector3(0.0f);
    if (upButtonOrAxis() || downButtonOrAxis() || leftButtonOrAxis() || rightButtonOrAxis())
        panMovement = Vector3(direction.x * panSpeed * dt, 0.0f, direction.y * panSpeed * dt);
    if (RTSMode) transform()->Translate(panMovement, true);
    else if (FlyCameraMode) transform()->Translate(panMovement, false);

    // Runs after the move, so a ramped speed takes effect in the next frame.
    PanSpeedRamp::Step(isIncreasePanSpeed(), dt, minPanSpeed, maxPanSpeed, secToMaxSpeed, panIncrease, panSpeed);

    if (enableMovementLimits) PanSpeedRamp::Clamp(transform(), heightLimit, lenghtLimit, widthLimit, pos);
}

}  // namespace hexmoor::input
