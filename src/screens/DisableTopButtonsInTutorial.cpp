/*
 * Dims the listed images once at start while the tutorial is on, and restores their opacity when
 * the tutorial's end event arrives. The event is listened to only between enable and disable.
 */
#include "screens/DisableTopButtonsInTutorial.h"

#include "board/TutorialProgress.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/Tutorial.h"

namespace hexmoor::screens {

void DisableTopButtonsInTutorial::Start() {
    if (board::TutorialProgress::Instance()->isTutorial) СhangeTransparencyButton(topButtonsImages, 0.5f);
}

void DisableTopButtonsInTutorial::OnEnable() { Tutorial::OnTutorialEnded.Subscribe(this, &DisableTopButtonsInTutorial::TutorialEnded); }

void DisableTopButtonsInTutorial::OnDisable() {
    Tutorial::OnTutorialEnded.Unsubscribe(this, &DisableTopButtonsInTutorial::TutorialEnded);
}

void DisableTopButtonsInTutorial::TutorialEnded() {
    for (const auto& image : topButtonsImages) {
        const auto* button = image ? image->GetComponent<platform::Button>() : nullptr;
        // An image with no button on it is restored too; one whose button is not interactable
        // stays at its present alpha. Null entries are skipped.
        if (image && (!button || button->interactable)) image->color.a = 1.0f;
    }
}

void DisableTopButtonsInTutorial::СhangeTransparencyButton(const std::vector<platform::Ref<platform::Image>>& images,
                                                           float alpha) {
    for (const auto& image : images)
        if (image) image->color.a = alpha;
}

}  // namespace hexmoor::screens
