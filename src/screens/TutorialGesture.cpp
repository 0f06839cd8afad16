/*
 * Moves a hand and a ring over the tutorial canvas by turning a running clock into a phase from 0
 * to 1 each frame and deriving position, scale and alpha from it. Update picks the gesture: a tap
 * on a fixed button, a tap on the unconfirmed tile, or else a drag from the tile panel to the
 * board. Targets are looked up and measured anew every frame, so the hand follows a moving camera
 * or layout. Screen positions pass through CanvasPoint before they are used as anchored positions.
 */
#include "screens/TutorialGesture.h"

#include <algorithm>
#include <cmath>

#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "board/StartHexSpawner.h"
#include "board/UIDragAndDropZone.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::screens {

using board::BuildingCellDetection;

namespace {
constexpr float kButtonMargin = 18.0f;
constexpr float kPanelMargin = 46.0f;
// Smooth start and stop: 0 gives 0, 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1. The input
// has to lie within 0 to 1, which the caller's clamp ensures.
float Ease(float t) { return t * t * (3.0f - 2.0f * t); }
void SetShown(platform::RectTransform* rect, bool shown) {
    // Called every frame, so the object is switched only when its state really changes.
    if (rect && rect->gameObject()->activeSelf() != shown) rect->gameObject()->SetActive(shown);
}
void SetAlpha(platform::RectTransform* rect, float alpha) {
    if (!rect) return;
    if (auto* image = rect->gameObject()->GetComponent<platform::Image>()) image->color.a = alpha;
}
}  // namespace

void TutorialGesture::OnEnable() {
    clock_ = 0.0f;
    BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &TutorialGesture::OnHexAdded);
}

void TutorialGesture::OnDisable() {
    BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &TutorialGesture::OnHexAdded);
}

void TutorialGesture::OnHexAdded(board::HexOfWorld* hex) { newest_ = hex; }

void TutorialGesture::FindBoard() {
    // The screens outlive the board's scene: its objects are found again in each game.
    auto& engine = platform::Engine::Get();
    if (!controller_) controller_ = engine.FindObjectOfType<BuildingCellDetection>();
    if (!zone_) zone_ = engine.FindObjectOfType<board::UIDragAndDropZone>();
    // The start cell stands in as the drag's goal while no laid tile is noted.
    if (!newest_)
        if (auto* spawner = engine.FindObjectOfType<board::StartHexSpawner>()) newest_ = spawner->startCell;
}

void TutorialGesture::Update() {
    clock_ += platform::Time::unscaledDeltaTime;
    // With a period of 1.8 seconds, a clock at 2.7 leaves 0.9, which is phase 0.5. The period must
    // not be zero.
    const float phase = std::fmod(clock_, period) / period;
    if (kind == Kind::PressButton) {
        if (veil) veil->SetActive(false);
        if (!button) return;
        Tap(CanvasCentre(button.get()) + glm::vec2(10.0f, -18.0f), phase);
        Ring(button.get(), phase, kButtonMargin);
        return;
    }
    FindBoard();
    board::HexOfWorld* unconfirmed = BuildingCellDetection::lastCreatedCell.get();
    platform::Camera* camera = platform::Camera::main();
    if (veil) veil->SetActive(!unconfirmed);
    // Without a camera the tile cannot be projected, so control falls through to Drag, which then
    // hides the hand.
    if (unconfirmed && camera) {
        // On the far half of the tile: the Place button stands on the near one.
        const platform::Vector3 top = unconfirmed->transform()->position() + platform::Vector3(0.0f, 0.0f, 0.3f);
        Tap(CanvasPoint(glm::vec2(camera->WorldToScreenPoint(top))), phase);
        platform::Button* place = controller_ ? controller_->buttonPlace.get() : nullptr;
        // A Place button that is hidden or cannot be pressed gets no ring, while the hand goes on
        // tapping the tile.
        const bool placeShown = place && place->gameObject()->activeInHierarchy() && place->interactable;
        if (placeShown) Ring(place->gameObject()->GetComponent<platform::RectTransform>(), phase, kButtonMargin);
        else SetShown(ring.get(), false);
        return;
    }
    Drag(phase);
}

void TutorialGesture::Drag(float phase) {
    platform::Camera* camera = platform::Camera::main();
    auto* zoneRect = zone_ ? zone_->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    if (!camera || !zoneRect || !hand) {
        SetShown(hand.get(), false);
        return;
    }
    SetShown(ring.get(), true);
    Ring(zoneRect, phase, kPanelMargin);  // clear of the tiles-left badge at its corner
    // Beside the newest tile, towards the top of the screen.
    const platform::Vector3 anchor = newest_ ? newest_->transform()->position() : platform::Vector3(0.0f);
    const glm::vec2 from = CanvasCentre(zoneRect);
    const glm::vec2 to = CanvasPoint(glm::vec2(camera->WorldToScreenPoint(anchor + platform::Vector3(0.0f, 0.0f, 1.0f))));
    // Press, carry, hold over the place, lift: the hand shows the whole drag each round.
    const float carry = Ease(std::clamp((phase - 0.15f) / 0.55f, 0.0f, 1.0f));
    SetShown(hand.get(), true);
    hand->SetAnchoredPosition(from + (to - from) * carry);
    const float pressed = phase < 0.1f || phase > 0.85f ? 1.0f : 0.88f;
    hand->gameObject()->transform()->SetLocalScale(platform::Vector3(pressed));
    // Fades in over the first tenth of the round and out over the last, 0.95 giving half alpha,
    // which hides the jump back to the panel.
    SetAlpha(hand.get(), phase > 0.9f ? (1.0f - phase) * 10.0f : std::min(1.0f, phase * 10.0f));
}

void TutorialGesture::Tap(glm::vec2 at, float phase) {
    if (!hand) return;
    SetShown(hand.get(), true);
    // Down onto the point and back up, twice a round.
    const float bounce = std::abs(std::sin(phase * 6.2831853f));
    hand->SetAnchoredPosition(at + glm::vec2(0.0f, -10.0f + 18.0f * bounce));
    hand->gameObject()->transform()->SetLocalScale(platform::Vector3(0.9f + 0.1f * bounce));
    // A drag may have left the hand partly faded, so full alpha is set again.
    SetAlpha(hand.get(), 1.0f);
}

void TutorialGesture::Ring(platform::RectTransform* around, float phase, float margin) {
    if (!ring || !around) return;
    SetShown(ring.get(), true);
    const glm::vec4 r = around->screenRect();
    const glm::vec2 lo = CanvasPoint({r.x, r.y}), hi = CanvasPoint({r.x + r.z, r.y + r.w});
    const float pulse = 6.0f * std::sin(phase * 6.2831853f);
    // Half of margin plus pulse goes to each side: a margin of 18 keeps the ring 6 to 12 units off
    // the target.
    glm::vec2 boxLo = lo - glm::vec2((margin + pulse) * 0.5f), boxHi = hi + glm::vec2((margin + pulse) * 0.5f);
    if (canvasRect) {
        // Whole on the screen: round the tile in hand its bottom ran off the edge.
        const glm::vec4 c = canvasRect->screenRect();
        boxLo = glm::max(boxLo, CanvasPoint({c.x, c.y}) + glm::vec2(kRingInside));
        boxHi = glm::min(boxHi, CanvasPoint({c.x + c.z, c.y + c.w}) - glm::vec2(kRingInside));
    }
    // Centre and size both come from the clamped box, so a side cut at the screen's edge leaves
    // the opposite side in place.
    ring->SetAnchoredPosition((boxLo + boxHi) * 0.5f);
    ring->SetSizeDelta(boxHi - boxLo);
}

glm::vec2 TutorialGesture::CanvasPoint(glm::vec2 screen) {
    return canvasRect ? canvasRect->ScreenToLocal(screen) : screen;
}

glm::vec2 TutorialGesture::CanvasCentre(platform::RectTransform* rect) {
    const glm::vec4 r = rect->screenRect();
    return CanvasPoint({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
}

}  // namespace hexmoor::screens
