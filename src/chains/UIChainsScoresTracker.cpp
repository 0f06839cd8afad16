/*
 * Turns chain growth into points and keeps the shown total in step with the labels that carry
 * them. ChainGrow adds each chain's points to _scores through setScores, which refreshes the text
 * and then raises the total event; outside tutorials FlyPoints then sends a label towards the
 * panel. While a label is under way its points count in pointsInFlight_, and ShowTotal displays
 * _scores minus that amount, so _scores and the event run ahead of the text. When a label lands,
 * its points leave pointsInFlight_ and the text counts up. In free mode the total is read back in
 * Awake and stored after each scoring confirmation.
 */
#include "chains/UIChainsScoresTracker.h"

#include <cmath>

#include <string>

#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "chains/ChainDetection.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/tween/DOTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "board/TutorialProgress.h"

namespace hexmoor::chains {

namespace {
// Without a settings instance this is false, so the total is neither loaded nor stored.
bool isFreeMode() {
    board::GameSettings* settings = board::GameSettings::Instance();
    return settings && settings->currentGameMode == board::GameStyle::FreeMode;
}
}  // namespace

void UIChainsScoresTracker::setScores(int32_t value) {
    _scores = value;
    ShowTotal();
    GetCurrentScoreAmountEvent.Invoke(_scores);
}

void UIChainsScoresTracker::ShowTotal(bool countUp) {
    platform::Text* label = scoresIndicator.get();
    if (!label) return;
    const float target = static_cast<float>(_scores - pointsInFlight_);
    auto show = [this](float value) {
        // Keeps the unrounded value, so that a later count-up starts from the exact point this one
        // reached.
        shown_ = value;
        if (platform::Text* text = scoresIndicator.get()) text->text = std::to_string(static_cast<int32_t>(std::lround(value)));
    };
    platform::DOKill(this);  // a count-up under way goes on from where it is, to the new total
    // Counts up to points that landed; any other change is shown at once.
    if (!countUp || target <= shown_ || durationCountUp <= 0.0f) return show(target);
    platform::DOTo(this, [this] { return shown_; }, show, target, durationCountUp);
}

void UIChainsScoresTracker::Awake() {
    ChainDetection::OnChainGrow.Subscribe(this, &UIChainsScoresTracker::ChainGrow);
    subscribed_ = true;
    // With no stored key the total stays as it is and no event is raised.
    if (isFreeMode() && platform::PlayerPrefs::HasKey(persistence::PrefsKeys::SCORE_IN_FREE_GAME))
        setScores(platform::PlayerPrefs::GetInt(persistence::PrefsKeys::SCORE_IN_FREE_GAME, 0));
}

void UIChainsScoresTracker::OnDestroy() {
    if (subscribed_) ChainDetection::OnChainGrow.Unsubscribe(this, &UIChainsScoresTracker::ChainGrow);
    subscribed_ = false;
}

void UIChainsScoresTracker::ChainGrow(const std::vector<std::shared_ptr<Chain>>& chains, board::HexOfWorld* tile) {
    const auto snapshot = chains;  // listeners of the total may change the tracker's list
    int32_t labels = 0;
    bool scored = false;
    for (const auto& chain : snapshot) {
        if (!chain) continue;
        // A chain of 4 tiles pays 10 * 4 - 10 = 30; a single tile gives 0 and is skipped.
        const int32_t points = POINTS_PER_TILE * static_cast<int32_t>(chain->size()) - POINTS_PER_TILE;
        if (points <= 0) continue;
        setScores(_scores + points);
        scored = true;
        if (!board::TutorialProgress::Instance()->isTutorial) FlyPoints(points, tile, labels++);
    }
    // Stored once for the whole confirmation: each store is a write to disk.
    if (scored && isFreeMode()) platform::PlayerPrefs::SetInt(persistence::PrefsKeys::SCORE_IN_FREE_GAME, _scores);
}

// Raises the event again with the total unchanged, for listeners that need the current value.
void UIChainsScoresTracker::CheckScores() { GetCurrentScoreAmountEvent.Invoke(_scores); }

void UIChainsScoresTracker::FlyPoints(int32_t points, board::HexOfWorld* tile, int32_t order) {
    platform::Camera* camera = platform::Camera::main();
    // Returning here leaves pointsInFlight_ untouched, so the points setScores has just shown stay
    // in the text.
    if (!iconNumberPoints || !*iconNumberPoints || !camera || !platform::IsAlive(tile)) return;
    platform::Vector3 from = camera->WorldToScreenPoint(tile->transform()->position());
    from.z = 0.0f;
    platform::GameObject* icon = iconNumberPoints->Instantiate(from, platform::Quaternion(1, 0, 0, 0), transform()->parent());
    icon->transform()->SetPosition(from);
    icon->transform()->SetLocalScale(platform::Vector3(1.0f));
    // Every text of the label gets the points: the face and the copies that outline it.
    for (auto* label : icon->GetComponentsInChildren<platform::Text>(true)) label->text = std::string("+").append(std::to_string(points));
    icon->SetActive(true);
    if (auto* rect = icon->GetComponent<platform::RectTransform>(); rect && order > 0) {
        rect->Resolve();
        from.y += static_cast<float>(order) * rect->screenRect().w;
        icon->transform()->SetPosition(from);
    }
    // An interface element's world position is its pivot in screen pixels once laid out.
    if (auto* rect = GetComponent<platform::RectTransform>()) rect->Resolve();
    platform::Ref<platform::GameObject> flying(icon);
    platform::Ref<UIChainsScoresTracker> self(this);
    // setScores has already shown these points, so they are taken out again until landing: going
    // from 50 to 70 with 20 flying, the text returns to 50, then counts up to 70.
    pointsInFlight_ += points;
    ShowTotal();
    platform::DOMove(icon->transform(), transform()->position(), durationIconNumberPointsMoved).OnComplete([flying, self, points] {
        if (platform::GameObject* go = flying.get()) platform::Destroy(go);
        // The panel may be gone by the time the label lands, hence the reference instead of a
        // captured this.
        if (UIChainsScoresTracker* tracker = self.get()) {
            tracker->pointsInFlight_ -= points;
            tracker->ShowTotal(true);
        }
    });
    ChangingTransparencyScoreIcon(icon);
}

void UIChainsScoresTracker::ChangingTransparencyScoreIcon(platform::GameObject* icon) {
    if (!platform::IsAlive(icon)) return;
    auto* group = icon->GetComponentInChildren<platform::CanvasGroup>(true);
    if (!group) return;
    // Landing can destroy the label before its fade ends: at 1 second each, the fade spans 0.5 to
    // 1.5 seconds but the flight ends at 1, so both callbacks check the reference.
    platform::Ref<platform::CanvasGroup> fading(group);
    platform::DOFade(
        group, [fading] { return fading ? fading->alpha : 0.0f; },
        [fading](float alpha) {
            if (platform::CanvasGroup* g = fading.get()) g->alpha = alpha;
        },
        0.0f, durationIconNumberPointsTransparency)
        .SetDelay(durationIconNumberPointsTransparency * 0.5f);
}

}  // namespace hexmoor::chains
