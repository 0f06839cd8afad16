#pragma once
#include "board/GameMode.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class LocalizedText;
}  // namespace hexmoor::platform

namespace hexmoor::bonuses {

// A button that leaves the editing of the unconfirmed tile for the camera and goes back to it.
class ButtonChangeMode : public platform::Component {
public:
    static constexpr const char* CAMERA_ID_LOCALIZATION = "Camera";
    static constexpr const char* EDIT_ID_LOCALIZATION = "Edit";

    platform::Ref<platform::Button> button;
    platform::Ref<platform::LocalizedText> text;
    platform::Ref<board::GameMode> gameMode;
    board::GameMode::Mode lastMode = board::GameMode::Mode::CameraControl;

    void Awake() override;
    void OnDestroy() override;
    void ChangeMode();
};

}  // namespace hexmoor::bonuses
