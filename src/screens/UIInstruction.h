#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class LocalizedText;
}

namespace hexmoor::screens {

// An instruction on the screen: one localized label (the tutorial's and the bonus panel's).
class UIInstruction : public platform::Component {
public:
    platform::Ref<platform::LocalizedText> uiInstructionLocalization;
};

}  // namespace hexmoor::screens
