/*
 * Turns the two buttons of a question card into shared events and fits the card's width to its
 * text. Each click raises its event before hiding the screen, so listeners run while the question
 * is still there.
 */
#include "screens/UIScreenAreYouSure.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    if (!card || !questionText) return;
    // Measured after the key is set, as the width follows the new text. A text 300 wide gives 380,
    // raised to 460; one of 900 gives 980, cut to 820, which leaves the label 740.
    const float width =
        std::clamp(questionText->preferredSize().x + 2 * kTextMargin, kMinCardWidth, kMaxCardWidth);
    card->SetSizeDelta({width, card->sizeDelta().y});
    if (auto* label = questionText->gameObject()->GetComponent<platform::RectTransform>())
        label->SetSizeDelta({width - 2 * kTextMargin, label->sizeDelta().y});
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
