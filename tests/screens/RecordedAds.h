#pragma once
#include <memory>

#include "services/ads/Advertising.h"
#include "services/ads/RecordingAdsBackend.h"

namespace screenstest {

// The advertising facade over a back end that records requests, for as long as this lives.
class RecordedAds {
public:
    RecordedAds() {
        auto backend = std::make_unique<hexmoor::services::RecordingAdsBackend>();
        backend_ = backend.get();
        hexmoor::services::Advertising::Initialize(std::move(backend));
    }
    ~RecordedAds() { hexmoor::services::Advertising::Shutdown(); }
    RecordedAds(const RecordedAds&) = delete;
    RecordedAds& operator=(const RecordedAds&) = delete;

    int interstitials() const {
        return backend_->Count(hexmoor::services::RecordingAdsBackend::Request::Interstitial);
    }

private:
    hexmoor::services::RecordingAdsBackend* backend_;
};

}  // namespace screenstest
