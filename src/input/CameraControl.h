#pragma once
#include "board/GameMode.h"
#include "input/InputManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::input {


// Touch camera as a joystick: while the primary finger is down, the direction from where the touch
// began to where the finger is now pans the camera, ramping from a minimum to a maximum speed; pinch
// steps narrow or widen the field of view. Pans start only in the mode CameraControl.
class CameraControl : public platform::Component {
public:
    bool RTSMode = true;
    bool FlyCameraMode = false;
    float minPanSpeed = 3.0f;
    float maxPanSpeed = 12.0f;
    float secToMaxSpeed = 1.5f;
    float zoomSpeed = 2.0f;
    bool enableMovementLimits = true;
    platform::Vector2 heightLimit{3.0f, 25.0f};
    platform::Vector2 lenghtLimit{-40.0f, 40.0f};
    platform::Vector2 widthLimit{-40.0f, 40.0f};
    platform::Vector2 zoomLimit{15.0f, 65.0f};

    float panSpeed = 0.0f;
    float panIncrease = 0.0f;
    platform::Vector3 panMovement{0.0f};
    platform::Vector3 pos{0.0f};
    platform::Vector3 direction{0.0f};
    platform::Vector2 startPosition{0.0f};
    platform::RoutineHandle touchCoroutine;
    platform::Ref<InputManager> input;
    board::GameMode* gameMode = nullptr;

    void OnStartTouch(platform::Vector2 position, float time);
    void OnEndTouch(platform::Vector2 position, float time);
    void OnZoomIn();
    void OnZoomOut();

    bool upButtonOrAxis() const;
    bool downButtonOrAxis() const;
    bool leftButtonOrAxis() const;
    bool rightButtonOrAxis() const;
    bool isIncreasePanSpeed() const;
    static bool isPlatformHasTouchScreen();
    static bool isPlatformHasMouseAndKeyBoard();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::Routine cr_touch();
    void Zoom(float degrees);
    bool firstActive_ = true;
};

}  // namespace hexmoor::input
