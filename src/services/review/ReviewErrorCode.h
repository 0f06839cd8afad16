/*
 * Names the review service's error codes and gives their text for the log. The texts are literals,
 * so the returned view stays valid.
 */
#pragma once
#include <string_view>

namespace hexmoor::services {

// The review service's errors; ErrorRequestingFlow (1) is the one worth a retry.
enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, PlayStoreNotFound = 2, InvalidRequest = 3, ErrorLaunchingFlow = 4 };

inline std::string_view ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

}  // namespace hexmoor::services
