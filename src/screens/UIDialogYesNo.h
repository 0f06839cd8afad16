#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class LocalizedText;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// A plain yes/no dialog (not a screen): answering raises the matching event and removes the dialog.
class UIDialogYesNo : public platform::Component {
public:
    static inline platform::Event<> OnYesButtonPressed;
    static inline platform::Event<> OnNoButtonPressed;

    platform::Ref<platform::Button> yesButton;
    platform::Ref<platform::Button> noButton;
    platform::Ref<platform::LocalizedText> titleLocalization;

    void OnYesClick();
    void OnNoClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
