#include "screens/BackdropReveal.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace hexmoor::screens {

using namespace platform;

void BackdropReveal::Start() {
    if (veil) {
        veil->alpha = 1.0f;
        veil->interactable = veil->blocksRaycasts = false;
        // The camera's clear alone paints the first frame: a veil over it would cost a pass.
        veil->gameObject()->SetActive(false);
    }
    if (!worldCamera) return;
    cullingMask_ = worldCamera->cullingMask;
    clearFlags_ = worldCamera->clearFlags;
    worldCamera->cullingMask = 0;
    worldCamera->clearFlags = Camera::ClearFlags::SolidColor;
    hiddenAt_ = Time::frameCount;
}

void BackdropReveal::ShowWorld() {
    if (veil) veil->gameObject()->SetActive(true);
    if (worldCamera) {
        worldCamera->cullingMask = cullingMask_;
        worldCamera->clearFlags = clearFlags_;
    }
    hiddenAt_ = -1;
}

void BackdropReveal::Update() {
    if (hiddenAt_ == Time::frameCount) return;  // the first frame: the menu alone
    if (hiddenAt_ >= 0) {
        ShowWorld();
        return;  // the world's first picture, still under the whole veil
    }
    shownFor_ += Time::unscaledDeltaTime;
    const float alpha = 1.0f - std::min(1.0f, shownFor_ / DURATION_SECONDS);
    if (veil) veil->alpha = alpha;
    if (alpha > 0.0f) return;
    if (veil) veil->gameObject()->SetActive(false);
    SetEnabled(false);
}

}  // namespace hexmoor::screens
