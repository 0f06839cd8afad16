/*
 * Switches a two-part toggle: the pictures change by alpha and their objects stay active, while
 * the captions are activated or deactivated as objects. A null reference is skipped, so a switch
 * may lack some of the four parts.
 */
#include "services/OnOffSwitchLook.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hexmoor::services {

void OnOffSwitchLook::Show(bool isOn, const platform::Ref<platform::Image>& onButton,
                           const platform::Ref<platform::Image>& offButton, const platform::Ref<platform::Text>& onText,
                           const platform::Ref<platform::Text>& offText) {
    if (onButton) onButton->color.a = isOn ? 1.0f : 0.0f;
    if (offButton) offButton->color.a = isOn ? 0.0f : 1.0f;
    if (onText) onText->gameObject()->SetActive(isOn);
    if (offText) offText->gameObject()->SetActive(!isOn);
}

}  // namespace hexmoor::services
