#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::services {

// Plays the button sound whenever the button on its object is clicked.
class UIButtonSound : public platform::Component {
public:
    platform::Ref<platform::Button> button;

    void Awake() override;
    void OnDestroy() override;

private:
    void Clicked();
};

}  // namespace hexmoor::services
