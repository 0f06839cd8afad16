#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
class Text;
class Toggle;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// The vibration switch of the settings page: stores "Vibrate" and buzzes once when switched on.
class OnOffVibration : public platform::Component {
public:
    // The switch on the same object, found when it is created.
    platform::Ref<platform::Toggle> toggle;
    platform::Ref<platform::Image> onButton, offButton;
    platform::Ref<platform::Text> onText, offText;
    static inline platform::Event<> PlayVibrationEvent;

    void Awake() override;
    void OnDestroy() override;
    // The switch's value-changed handler.
    void VibrationChange(bool isOn);

private:
    void SetSwitch(bool isOn);
};

}  // namespace hexmoor::services
