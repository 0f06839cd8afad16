#pragma once
#include "board/GameMode.h"
#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::input {

// The desktop camera: W A S D pan, Q E height, the wheel zooms by field of view, dragging with the
// left button turns. Works only in the mode CameraControl (0.25 s after each mode change).
class CameraControlPC : public platform::Component {
public:
    bool RTSMode = true;
    bool FlyCameraMode = false;
    float minPanSpeed = 4.0f;
    float maxPanSpeed = 14.0f;
    float secToMaxSpeed = 1.5f;
    float zoomSpeed = 3.0f;
    bool enableMovementLimits = true;
    platform::Vector2 heightLimit{3.0f, 25.0f};
    platform::Vector2 lenghtLimit{-40.0f, 40.0f};
    platform::Vector2 widthLimit{-40.0f, 40.0f};
    platform::Vector2 zoomLimit{15.0f, 65.0f};
    bool rotationEnabled = true;
    float rotateSpeed = 6.0f;

    float panSpeed = 0.0f;
    float panIncrease = 0.0f;
    platform::Vector3 panMovement{0.0f};
    platform::Vector3 pos{0.0f};
    bool rotationActive = false;
    platform::Vector3 lastMousePosition{0.0f};
    platform::Quaternion initialRot{1, 0, 0, 0};

    static bool isPlatformHasMouseAndKeyBoard();
    static bool isPlatformHasTouchScreen();
    bool upButtonOrAxis() const;
    bool downButtonOrAxis() const;
    bool leftButtonOrAxis() const;
    bool rightButtonOrAxis() const;
    bool isIncreasePanSpeed() const;

    void OnChangeMode(board::GameMode::Mode mode);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::Routine cr_applyMode(board::GameMode::Mode mode);
    static bool isPointerOverWidget();
    static bool isCameraMode();
    bool firstActive_ = true;
    bool dragStartedOnBoard_ = false;
};

}  // namespace hexmoor::input
