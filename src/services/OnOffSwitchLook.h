#pragma once
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// How a settings switch shows its state: the "on" or "off" half of its picture fully opaque and the
// other fully transparent (colours kept), and the matching caption shown.
struct OnOffSwitchLook {
    static void Show(bool isOn, const platform::Ref<platform::Image>& onButton, const platform::Ref<platform::Image>& offButton,
                     const platform::Ref<platform::Text>& onText, const platform::Ref<platform::Text>& offText);
};

}  // namespace hexmoor::services
