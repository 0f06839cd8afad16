#pragma once
#include <functional>
#include <vector>

#include "services/ads/IAdsBackend.h"

namespace hexmoor::services {

// A back end that presents nothing and remembers every request, for tests and scripted runs. A
// rewarded request stays pending until the test finishes it (watched to the end or closed early).
class RecordingAdsBackend : public IAdsBackend {
public:
    enum class Request { Interstitial, Rewarded, BannerShown, BannerHidden };

    bool initialized = true;
    bool rewardedReady = true;
    std::vector<Request> requests;

    bool IsInitialized() const override { return initialized; }
    void PresentInterstitial() override { requests.push_back(Request::Interstitial); }
    void PresentRewarded(std::function<void()> onEarned) override;
    bool IsRewardedReady() const override { return rewardedReady; }
    void SetBannerVisible(bool visible) override;

    int Count(Request kind) const;
    bool HasPendingRewarded() const { return static_cast<bool>(pendingReward_); }
    std::optional<Shown> Showing() const override {
        if (!pendingReward_) return std::nullopt;
        return Shown{Kind::Rewarded, 0.0f};
    }
    // Ends the pending rewarded advertisement; the reward runs only when watched to the end.
    void FinishRewarded(bool watchedToEnd);

private:
    std::function<void()> pendingReward_;
};

}  // namespace hexmoor::services
