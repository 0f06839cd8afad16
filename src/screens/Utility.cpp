/*
 * Switches canvas groups on or off and fades them in; the fade moves alpha alone, so interaction
 * and ray blocking stay as the caller set them.
 */
#include "screens/Utility.h"

#include "platform/tween/DOTween.h"
#include "platform/ui/CanvasGroup.h"

namespace hexmoor::screens {

void Utility::SetCanvasGroupEnabled(platform::CanvasGroup* group, bool enabled) {
    if (!group) return;
    group->alpha = enabled ? 1.0f : 0.0f;
    group->interactable = enabled;
    group->blocksRaycasts = enabled;
}

void Utility::FadeInThen(platform::CanvasGroup* group, float seconds, std::function<void()> done) {
    // `done` must hold a callable, as it is called here unchecked.
    if (!group) {
        done();
        return;
    }
    // The lambdas keep the raw pointer, so the group must outlive the tween. The fade begins at
    // the group's current alpha; set it to 0 beforehand for a full fade.
    platform::DOFade(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f, seconds)
        .OnComplete(std::move(done));
}

}  // namespace hexmoor::screens
