#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class LocalizedText;
}  // namespace hexmoor::platform

namespace hexmoor::bonuses {

// The small dialog that follows the unconfirmed bonus tile while the player steps through its
// candidates by swipes: one accept button and its label.
class UIDialogSelectHexRullet : public platform::Component {
public:
    platform::Ref<platform::Button> accept;
    platform::Ref<platform::LocalizedText> buttonText;
};

}  // namespace hexmoor::bonuses
