/*
 * Routes each button's click to a handler that raises a static event and then destroys the
 * dialog's object; as the events are shared by all instances, a listener cannot tell from them
 * which dialog was answered.
 */
#include "screens/UIDialogYesNo.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace hexmoor::screens {

void UIDialogYesNo::Awake() {
    if (yesButton) yesButton->onClick.Subscribe(this, &UIDialogYesNo::OnYesClick);
    if (noButton) noButton->onClick.Subscribe(this, &UIDialogYesNo::OnNoClick);
}

void UIDialogYesNo::OnDestroy() {
    if (yesButton) yesButton->onClick.Unsubscribe(this, &UIDialogYesNo::OnYesClick);
    if (noButton) noButton->onClick.Unsubscribe(this, &UIDialogYesNo::OnNoClick);
}

void UIDialogYesNo::OnYesClick() {
    // Raised before Destroy is requested, so the listeners are called ahead of the dialog's
    // removal.
    OnYesButtonPressed.Invoke();
    platform::Destroy(gameObject());
}

void UIDialogYesNo::OnNoClick() {
    OnNoButtonPressed.Invoke();
    platform::Destroy(gameObject());
}

}  // namespace hexmoor::screens
