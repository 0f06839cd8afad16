#pragma once
#include <memory>

#include "services/review/ReviewInfo.h"
#include "services/review/ReviewOperation.h"

namespace hexmoor::services {

// The store's in-app review service. The desktop has none; the tests use a recording one.
class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace hexmoor::services
