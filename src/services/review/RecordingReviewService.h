#pragma once
#include <memory>
#include <vector>

#include "services/review/IReviewService.h"

namespace hexmoor::services {

// A review service for tests: every call is remembered and stays pending until the test answers it.
class RecordingReviewService : public IReviewService {
public:
    std::vector<std::shared_ptr<ReviewOperation>> requests;
    std::vector<std::shared_ptr<ReviewOperation>> launches;

    std::shared_ptr<ReviewOperation> RequestReviewFlow() override {
        requests.push_back(std::make_shared<ReviewOperation>());
        return requests.back();
    }
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo&) override {
        launches.push_back(std::make_shared<ReviewOperation>());
        return launches.back();
    }
    // Answers the latest preparation: a request on success, else the error.
    void AnswerRequest(ReviewErrorCode error) {
        ReviewOperation& op = *requests.back();
        op.error = error;
        if (error == ReviewErrorCode::NoError) op.result = ReviewInfo{"request " + std::to_string(requests.size())};
        op.isDone = true;
    }
    void AnswerLaunch(ReviewErrorCode error) {
        launches.back()->error = error;
        launches.back()->isDone = true;
    }
};

}  // namespace hexmoor::services
