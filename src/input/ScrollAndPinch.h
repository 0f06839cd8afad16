#pragma once
#include <vector>

#include "board/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Plane.h"

namespace hexmoor::platform {
class Camera;
class TouchControl;
}  // namespace hexmoor::platform

namespace hexmoor::input {

// Touch camera: the ground point under the first finger stays under it while it moves; two fingers
// dolly towards the ground point under the first by the ratio of their spread and may turn the view.
// Sits on the object whose position and up direction define the ground plane.
class ScrollAndPinch : public platform::Component {
public:
    platform::Ref<platform::Camera> Camera;  // the main camera when not set
    bool Rotate = true;
    float minZoom = 1.0f;
    float maxZoom = 20.0f;
    platform::Vector3 cameraStartPosition{0.0f};
    platform::Plane Plane;

    void OnModeChange(board::GameMode::Mode mode);
    platform::Vector3 PlanePosition(platform::Vector2 screenPos) const;
    platform::Vector3 PlanePositionDelta(const platform::TouchControl& touch) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    platform::Routine cr_applyMode(board::GameMode::Mode mode);
    static std::vector<const platform::TouchControl*> ActiveTouches();
    // Fingers that began on an interface widget (or under a modal card) never move the camera: a
    // slide off a button or the tile in hand is not a pan. Cleared once every finger is lifted.
    bool touchesIgnored_ = false;
    bool hadTouches_ = false;
};

}  // namespace hexmoor::input
