#include "services/ads/HouseAdCard.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"

namespace hexmoor::services {

void HouseAdCard::Start() {
    if (closeButton) closeButton->onClick.Subscribe(this, &HouseAdCard::Close);
    ShowCountdown();
}

void HouseAdCard::OnDestroy() {
    if (closeButton) closeButton->onClick.Unsubscribe(this, &HouseAdCard::Close);
}

void HouseAdCard::Update() {
    if (secondsLeft <= 0.0f) return;
    // Real time: a paused or slowed game does not make the advertisement longer.
    secondsLeft = std::max(0.0f, secondsLeft - platform::Time::unscaledDeltaTime);
    if (secondsLeft <= 0.0f && onWatched) {
        auto watched = std::move(onWatched);
        onWatched = nullptr;
        watched();
    }
    ShowCountdown();
}

void HouseAdCard::ShowCountdown() {
    // An interstitial is closed once it has run; a rewarded one may be left early, without its reward.
    if (closeButton) closeButton->interactable = rewarded || secondsLeft <= 0.0f;
    if (progress && totalSeconds > 0.0f) progress->fillAmount = 1.0f - secondsLeft / totalSeconds;
    const int seconds = static_cast<int>(std::ceil(secondsLeft));
    if (seconds == shownSeconds_ || !countdownText) return;
    shownSeconds_ = seconds;
    if (seconds > 0) {
        countdownText->SetKey(rewarded ? "HouseAdRewardIn" : "HouseAdCloseIn");
        countdownText->SetToken("seconds", std::to_string(seconds));
    } else {
        countdownText->SetKey(rewarded ? "HouseAdRewarded" : "HouseAdThanks");
    }
}

void HouseAdCard::Close() {
    onWatched = nullptr;
    auto closed = std::move(onClosed);
    onClosed = nullptr;
    platform::Destroy(gameObject());
    if (closed) closed();
}

}  // namespace hexmoor::services
