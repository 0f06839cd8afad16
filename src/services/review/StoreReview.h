#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "services/review/IReviewService.h"

namespace hexmoor::services {

// Prepares a store review request ahead of time, so that the prompt can appear at once, retries a
// failed preparation with growing delays, and launches the prompt when the game asks. Only Android
// from `minimumAPI` on has the service; elsewhere CanMakeReview() is always false.
class StoreReview : public platform::Component {
public:
    static inline StoreReview* Instance = nullptr;
    // Makes the platform's review service (none on the desktop; the tests install a recording one).
    static inline std::function<std::unique_ptr<IReviewService>()> serviceFactory;

    bool dntDestroyOnLoad = true;
    bool debug = false;
    std::optional<ReviewInfo> rInfo;
    std::unique_ptr<IReviewService> _reviewManager;
    bool makeRequestAfterReview = false;
    int32_t minimumAPI = 21;
    int32_t currentAPI = -1;
    bool useRetryRequest = true;
    float retryDelayStep = 20.0f;
    float startRetryDelay = 10.0f;
    float maxRetryDelay = 120.0f;
    float currentRetryRequestDelay = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    bool CanMakeReview() const;
    void TryToLaunchReview();
    void TryReviewRequest();

    // Launches asked for since the process started (the state dump reports them).
    static int LaunchCount() { return launches_; }

private:
    platform::Routine cr_MakeReviewRequest();
    platform::Routine cr_RetryRequest();
    platform::Routine cr_LaunchReview(ReviewInfo info);
    static inline int launches_ = 0;
};

}  // namespace hexmoor::services
