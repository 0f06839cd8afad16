#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace hexmoor::input {

class Input;
class InputManager;

// Turns the distance between two fingers into zoom steps: once a frame while the second finger is
// down, fingers farther apart than the frame before give one zoom-out step, closer one zoom-in step.
class ZoomDetection : public platform::Component {
public:
    platform::Ref<InputManager> input;
    // The action set handed over by the manager when the zoom starts.
    Input* touchControls = nullptr;

    void Awake() override;

    platform::RoutineHandle StartZoomCourutine(Input* controls);
    void StopCourutine(platform::RoutineHandle handle);

private:
    platform::Routine cr_ZoomDetection();
};

}  // namespace hexmoor::input
