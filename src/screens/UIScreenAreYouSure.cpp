#include "screens/UIScreenAreYouSure.h"

#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"

namespace hexmoor::screens {

void UIScreenAreYouSure::Awake() {
    if (yesButton) yesButton->onClick.Subscribe(this, &UIScreenAreYouSure::OnYesClick);
    if (noButton) noButton->onClick.Subscribe(this, &UIScreenAreYouSure::OnNoClick);
}

void UIScreenAreYouSure::OnDestroy() {
    if (yesButton) yesButton->onClick.Unsubscribe(this, &UIScreenAreYouSure::OnYesClick);
    if (noButton) noButton->onClick.Unsubscribe(this, &UIScreenAreYouSure::OnNoClick);
}

void UIScreenAreYouSure::SetQuestionKey(const std::string& key) {
    if (questionTextLocalization) questionTextLocalization->SetKey(key);
}

void UIScreenAreYouSure::OnYesClick() {
    OnYesButtonPressed.Invoke();
    HideScreen();
}

void UIScreenAreYouSure::OnNoClick() {
    OnNoButtonPressed.Invoke();
    HideScreen();
    gameObject()->SetActive(false);
}

}  // namespace hexmoor::screens
