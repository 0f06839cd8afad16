/*
 * Runs one endless routine per pinch that compares the finger distance with that of the previous
 * frame and calls the manager's ZoomOut or ZoomIn. It has no exit of its own: whoever started it
 * must stop it through the returned handle.
 */
#include "input/ZoomDetection.h"

#include "input/Input.h"
#include "input/InputManager.h"

namespace hexmoor::input {

void ZoomDetection::Awake() { input = InputManager::Instance(); }

platform::RoutineHandle ZoomDetection::StartZoomCourutine(Input* controls) {
    touchControls = controls;
    return StartRoutine(cr_ZoomDetection());
}

void ZoomDetection::StopCourutine(platform::RoutineHandle handle) { StopRoutine(handle); }

platform::Routine ZoomDetection::cr_ZoomDetection() {
    // Starts from 0, so the first frame of every pinch is one zoom-out step.
    float previousDistance = 0.0f;
    while (true) {
        if (touchControls && touchControls->m_Touch) {
            auto touch = touchControls->Touch();
            const platform::Vector2 first = touch.PrimaryFingerPosition()->ReadValue<platform::Vector2>();
            const platform::Vector2 second = touch.SecondaryFingerPosition()->ReadValue<platform::Vector2>();
            const float distance = glm::distance(first, second);
            if (InputManager* manager = input.get()) {
                // Only the sign of the change counts: 200 to 210 and 200 to 300 both give one
                // step, and an equal distance gives none.
                if (distance > previousDistance) manager->ZoomOut();
                else if (distance < previousDistance) manager->ZoomIn();
            }
            previousDistance = distance;
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace hexmoor::input
