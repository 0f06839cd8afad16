/*
 * Keeps one prepared review request in `rInfo` and spends it when the game asks for the prompt.
 * Awake makes the service and starts the first preparation, so `serviceFactory` must be set before
 * then. The coroutines check their operation once a frame; a success fills `rInfo`, and a
 * retryable failure waits and prepares again.
 */
#include "services/review/StoreReview.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/system/SystemInfo.h"

namespace hexmoor::services {

using platform::Log;

void StoreReview::Awake() {
    if (dntDestroyOnLoad) {
        platform::DontDestroyOnLoad(gameObject());
        if (Instance && Instance != this) {
            platform::Destroy(gameObject());
            return;
        }
    }
    Instance = this;
    currentRetryRequestDelay = startRetryDelay;
    currentAPI = platform::SystemInfo::androidSdkLevel;
    if (debug) Log::Info("API Version: " + std::to_string(currentAPI));
    if (currentAPI >= minimumAPI && serviceFactory) {
        _reviewManager = serviceFactory();
        if (_reviewManager) StartRoutine(cr_MakeReviewRequest());
    }
}

void StoreReview::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the surviving
    // instance.
    if (Instance == this) Instance = nullptr;
}

bool StoreReview::CanMakeReview() const { return _reviewManager && rInfo && currentAPI >= minimumAPI; }

void StoreReview::TryToLaunchReview() {
    if (!CanMakeReview()) return;
    // A prepared request is used once: taken now, so that a second call cannot launch it again.
    ReviewInfo info = *rInfo;
    rInfo.reset();
    StartRoutine(cr_LaunchReview(std::move(info)));
}

void StoreReview::TryReviewRequest() {
    if (_reviewManager) StartRoutine(cr_MakeReviewRequest());
}

platform::Routine StoreReview::cr_MakeReviewRequest() {
    if (debug) Log::Info("MakeReviewRequest");
    std::shared_ptr<ReviewOperation> op = _reviewManager->RequestReviewFlow();
    while (!op->isDone) co_await platform::NextFrame{};
    if (op->error == ReviewErrorCode::NoError) {
        // Only a success touches `rInfo`; after a failure it keeps what it held.
        rInfo = op->result;
        if (debug) Log::Info("Review Request Complete: " + (rInfo ? rInfo->text : std::string()));
        co_return;
    }
    if (debug) Log::Info("Review Request Erorr: " + std::string(ReviewErrorName(op->error)));
    if (useRetryRequest && op->error == ReviewErrorCode::ErrorRequestingFlow) {
        // The delay grows before the wait and the limit is tested before the step. With the
        // defaults the waits are 30, 50, 70, 90, 110 and 130 seconds, then 130 each time. A
        // success does not reset it.
        if (currentRetryRequestDelay < maxRetryDelay) currentRetryRequestDelay += retryDelayStep;
        StartRoutine(cr_RetryRequest());
    }
}

platform::Routine StoreReview::cr_RetryRequest() {
    co_await platform::WaitSeconds{currentRetryRequestDelay};
    TryReviewRequest();
}

platform::Routine StoreReview::cr_LaunchReview(ReviewInfo info) {
    if (debug) Log::Info("LaunchReview");
    // Counted before the service answers, so failed launches are included.
    ++launches_;
    std::shared_ptr<ReviewOperation> op = _reviewManager->LaunchReviewFlow(info);
    while (!op->isDone) co_await platform::NextFrame{};
    if (op->error != ReviewErrorCode::NoError) {
        if (debug) Log::Info("Review Launch Erorr: " + std::string(ReviewErrorName(op->error)));
        // The request is already spent here, so CanMakeReview() stays false until another
        // preparation succeeds.
        co_return;
    }
    if (debug) Log::Info("Launch Review No Errors!");
    if (makeRequestAfterReview) TryReviewRequest();
    if (debug) Log::Info("Review Launch Complete!");
}

}  // namespace hexmoor::services
