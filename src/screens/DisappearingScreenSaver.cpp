/*
 * Covers a new game with a picture, waits, then fades the picture out and deactivates its object.
 * Start hands over to a routine, which hands over to a tween once the delay has passed.
 */
#include "screens/DisappearingScreenSaver.h"

#include <algorithm>

#include "board/TutorialProgress.h"
#include "platform/core/GameObject.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/Image.h"

namespace hexmoor::screens {

void DisappearingScreenSaver::Start() {
    if (board::TutorialProgress::Instance()->isTutorial || !screenSaver) return;
    screenSaver->SetActive(true);
    screenSaverImage = screenSaver->GetComponent<platform::Image>();
    StartRoutine(cr_disappear());
}

platform::Routine DisappearingScreenSaver::cr_disappear() {
    co_await platform::WaitSeconds{startDelay};
    platform::Image* image = screenSaverImage.get();
    if (!image) co_return;
    // The tween's callbacks hold their own copies of these references, because they still run
    // after the routine has ended.
    platform::Ref<platform::Image> target(image);
    platform::Ref<platform::GameObject> saver = screenSaver;
    // Towards white at 255 with alpha 0: the channels saturate at once and the picture fades out bright.
    platform::DOColor(
        image, [target] { return target ? target->color : platform::Vector4(0.0f); },
        [target](const platform::Vector4& c) {
            // A channel on its way from 1 to 255 is written as 1, while the alpha passes through
            // unchanged between 0 and 1.
            if (target) target->color = glm::clamp(c, platform::Vector4(0.0f), platform::Vector4(1.0f));
        },
        platform::Vector4(255.0f, 255.0f, 255.0f, 0.0f), durationChangeAlpha)
        .OnComplete([saver] {
            if (saver) saver->SetActive(false);
        });
}

}  // namespace hexmoor::screens
