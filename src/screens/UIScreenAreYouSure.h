#pragma once
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class RectTransform;
class Text;
class LocalizedText;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// A yes/no question. Its owner copies it, sets the question's phrase key and adds its own listeners
// to the two buttons (they run after the question's own).
class UIScreenAreYouSure : public UIScreen {
public:
    // Raised when the question is answered; the bonus panel listens.
    static inline platform::Event<> OnYesButtonPressed;
    static inline platform::Event<> OnNoButtonPressed;

    platform::Ref<platform::Button> yesButton;
    platform::Ref<platform::Button> noButton;
    platform::Ref<platform::Text> questionText;
    platform::Ref<platform::LocalizedText> questionTextLocalization;
    // The card fits its question between the width its two buttons need and kMaxCardWidth, where the
    // question wraps.
    static constexpr float kMinCardWidth = 460.0f;
    static constexpr float kMaxCardWidth = 820.0f;
    static constexpr float kTextMargin = 40.0f;
    platform::Ref<platform::RectTransform> card;

    // Shows the phrase of `key` as the question, the card sized to it.
    void SetQuestionKey(const std::string& key);

    void OnYesClick();
    void OnNoClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
