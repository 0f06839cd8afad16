#pragma once
#include <functional>
#include <optional>

namespace hexmoor::services {

// The ad service behind the advertising facade. The facade decides when to ask; a back end only
// presents what it is asked for and reports a rewarded advertisement watched to the end.
class IAdsBackend {
public:
    enum class Kind { Interstitial, Rewarded };
    // The advertisement on the screen now and the seconds before it may be closed (0 once it may).
    struct Shown {
        Kind kind;
        float secondsLeft;
    };

    virtual ~IAdsBackend() = default;

    // Whether the service is ready to take requests at all.
    virtual bool IsInitialized() const = 0;
    virtual void PresentInterstitial() = 0;
    // `onEarned` runs only when the player has earned the reward; a closed or failed one never calls it.
    virtual void PresentRewarded(std::function<void()> onEarned) = 0;
    virtual bool IsRewardedReady() const = 0;
    virtual void SetBannerVisible(bool visible) = 0;
    virtual std::optional<Shown> Showing() const { return std::nullopt; }
};

}  // namespace hexmoor::services
