/*
 * Raises a canvas group's alpha from 0 to 1 on unscaled time, with OnEnable resetting both clock
 * and alpha.
 */
#include "screens/UIFadeIn.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace hexmoor::screens {

void UIFadeIn::OnEnable() {
    if (!canvasGroup) canvasGroup = GetComponent<platform::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<platform::CanvasGroup>();
    shownFor_ = 0.0f;
    canvasGroup->alpha = 0.0f;
}

void UIFadeIn::Complete() {
    if (canvasGroup) canvasGroup->alpha = 1.0f;
}

void UIFadeIn::Update() {
    if (!canvasGroup || canvasGroup->alpha >= 1.0f) return;
    shownFor_ += platform::Time::unscaledDeltaTime;
    // The clamp lands alpha on exactly 1, which stops the updates: 0.1 s gives 0.4, 0.3 s gives 1.
    canvasGroup->alpha = std::min(1.0f, shownFor_ / DURATION_SECONDS);
}

}  // namespace hexmoor::screens
