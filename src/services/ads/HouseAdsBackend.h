#pragma once
#include <functional>

#include "platform/core/Ref.h"
#include "services/ads/IAdsBackend.h"

namespace hexmoor::services {

class HouseAdCard;

// The desktop's ad service: no network, the game's own advertisements. Each is a full-window card
// about a feature of the game (the wild tile, a season skin, free play, the bonuses) with a countdown
// and a close button; a rewarded one gives its reward only when its countdown has run out.
class HouseAdsBackend : public IAdsBackend {
public:
    float interstitialSeconds = 5.0f;
    float rewardedSeconds = 8.0f;

    bool IsInitialized() const override { return true; }
    void PresentInterstitial() override;
    void PresentRewarded(std::function<void()> onEarned) override;
    // Always ready: the cards are the game's own.
    bool IsRewardedReady() const override { return !card_; }
    // The desktop shows no banner.
    void SetBannerVisible(bool /*visible*/) override {}
    std::optional<Shown> Showing() const override;

private:
    // One card at a time: a request while one is up is dropped (a rewarded one gives nothing).
    HouseAdCard* Present(bool rewarded, float seconds, std::function<void()> onWatched);
    platform::Ref<HouseAdCard> card_;
    int nextFeature_ = 0;
};

}  // namespace hexmoor::services
