#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class GameObject;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// The desktop's stand-in for the system tray: a notification delivered while the game was closed
// shows here when the menu starts, for `showSeconds` or until tapped, and is then dismissed.
class NotificationToast : public platform::Component {
public:
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> body;
    platform::Ref<platform::Button> closeButton;
    float showSeconds = 6.0f;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void Close();

private:
    float shownFor_ = 0.0f;
    bool showing_ = false;
};

}  // namespace hexmoor::services
