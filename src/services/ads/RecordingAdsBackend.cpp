/*
 * Appends requests to one list in call order and holds the latest reward callback until
 * FinishRewarded ends it.
 */
#include "services/ads/RecordingAdsBackend.h"

#include <algorithm>

namespace hexmoor::services {

void RecordingAdsBackend::PresentRewarded(std::function<void()> onEarned) {
    requests.push_back(Request::Rewarded);
    pendingReward_ = std::move(onEarned);
}

void RecordingAdsBackend::SetBannerVisible(bool visible) {
    requests.push_back(visible ? Request::BannerShown : Request::BannerHidden);
}

int RecordingAdsBackend::Count(Request kind) const {
    return static_cast<int>(std::count(requests.begin(), requests.end(), kind));
}

void RecordingAdsBackend::FinishRewarded(bool watchedToEnd) {
    // The member is emptied before the call, so a reward that asks for another advertisement
    // leaves its new callback pending.
    auto reward = std::move(pendingReward_);
    pendingReward_ = nullptr;
    if (watchedToEnd && reward) reward();
}

}  // namespace hexmoor::services
