#pragma once
#include <optional>

#include "services/review/ReviewErrorCode.h"
#include "services/review/ReviewInfo.h"

namespace hexmoor::services {

// An asynchronous call of the review service: done once the service has answered.
struct ReviewOperation {
    bool isDone = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> result;  // the prepared request of a successful preparation
};

}  // namespace hexmoor::services
