/*
 * Moves a hover amount between 0 and 1 on each Update and derives both the picture's height and
 * the card's colour from it, starting from the values captured in Start.
 */
#include "board/UIHexPreviewHover.h"

#include <algorithm>

#include "board/UIDragAndDropZone.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace hexmoor::board {

void UIHexPreviewHover::Start() {
    if (picture) restPosition_ = picture->transform()->localPosition();
    if (cardCamera) cardColor_ = cardCamera->backgroundColor;
}

void UIHexPreviewHover::Update() {
    const bool hovered = zone && zone->isActiveAndEnabled() && zone->isPointerInside;
    // At the default speed of 8 the full change takes 1/8 = 0.125 seconds.
    const float step = easeSpeed * platform::Time::unscaledDeltaTime;
    const float target = hovered ? 1.0f : 0.0f;
    // Exact comparison works because the clamping below ends on exactly 0 or 1.
    if (amount_ == target) return;
    amount_ = hovered ? std::min(1.0f, amount_ + step) : std::max(0.0f, amount_ - step);
    // Smoothstep: the lift starts and settles gently.
    const float eased = amount_ * amount_ * (3.0f - 2.0f * amount_);
    if (picture) picture->transform()->SetLocalPosition(restPosition_ + platform::Vector3(0.0f, liftHeight * eased, 0.0f));
    if (cardCamera) cardCamera->backgroundColor = glm::mix(cardColor_, cardHoverColor, eased);
}

}  // namespace hexmoor::board
