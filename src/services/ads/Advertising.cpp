/*
 * Static front to an advertisement backend: calls pass their checks here before the backend is
 * asked to show something. Without an initialised backend the show calls have no effect and no
 * rewarded advertisement is reported ready. Interstitials also depend on useInterstitial, the
 * stored switch and, unless shown instantly, a minimum interval. The two tutorial variants put one
 * more condition in front.
 */
#include "services/ads/Advertising.h"

#include "persistence/PrefsKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "board/TutorialProgress.h"
#include "services/ads/IAdsBackend.h"

namespace hexmoor::services {

using platform::Log;

// Takes ownership and releases the previous backend. The time of -1 means no interstitial yet, so
// the first one is not held back by the interval.
void Advertising::Initialize(std::unique_ptr<IAdsBackend> backend) {
    backend_ = std::move(backend);
    lastInterstitial_ = -1.0;
}

void Advertising::Shutdown() { Initialize(nullptr); }

IAdsBackend* Advertising::Backend() { return backend_.get(); }

bool Advertising::IsInitialized() { return backend_ && backend_->IsInitialized(); }

double Advertising::LastInterstitialTime() { return lastInterstitial_; }

bool Advertising::InterstitialsSwitchedOn() {
    // The second argument applies while nothing is stored: interstitials then start off under
    // interstitialOptIn and on without it.
    return platform::PlayerPrefs::GetInt(persistence::PrefsKeys::INTERSTITIAL_ADS, interstitialOptIn ? 0 : 1) != 0;
}

void Advertising::SwitchInterstitials(bool on) {
    platform::PlayerPrefs::SetInt(persistence::PrefsKeys::INTERSTITIAL_ADS, on ? 1 : 0);
    platform::PlayerPrefs::Save();
}

// An instant show neither checks the interval nor restarts it.
void Advertising::ShowInterstitial(bool instantShow) {
    if (!IsInitialized() || !useInterstitial) return;
    if (!InterstitialsSwitchedOn()) return;
    const double now = platform::Time::unscaledTime;
    if (!instantShow) {
        // With an interval of 60 and the last one at 100, a request at 130 is skipped and one at
        // 160 goes through.
        if (lastInterstitial_ >= 0.0 && now - lastInterstitial_ < interstitialInterval) {
            Log::Info("Interstitial skipped: interval running");
            return;
        }
        // Noted before presenting, so the interval runs from the request, whatever the backend
        // makes of it.
        lastInterstitial_ = now;
    }
    backend_->PresentInterstitial();
}

void Advertising::ShowRewarded(std::function<void()> callback) {
    // The callback is dropped here without being called, so no reward is given.
    if (!IsInitialized()) {
        Log::Info("Rewarded advertisement not shown: the ad service is not initialised");
        return;
    }
    // Grants the reward at once, without asking the backend for an advertisement.
    if (rewardImmediately) {
        if (callback) callback();
        return;
    }
    backend_->PresentRewarded(std::move(callback));
}

bool Advertising::IsRewardedAvailable() { return IsInitialized() && backend_->IsRewardedReady(); }

void Advertising::ShowBanner() {
    if (IsInitialized() && useBanner) backend_->SetBannerVisible(true);
}

// Does not look at useBanner, so a banner already on screen can still be hidden after that flag is
// turned off.
void Advertising::HideBanner() {
    if (IsInitialized()) backend_->SetBannerVisible(false);
}

bool Advertising::IsTutorialRunning() {
    return board::TutorialProgress::Instance()->isTutorial;
}

// Asks whether a tutorial entry exists, whatever its value, whereas IsTutorialRunning reads the
// live state.
bool Advertising::IsTutorialStored() { return platform::PlayerPrefs::HasKey(persistence::PrefsKeys::IS_TUTORIAL); }

void Advertising::ShowInterstitialOutsideTutorial() {
    if (!IsTutorialRunning()) ShowInterstitial(false);
}

void Advertising::ShowInterstitialOnceTutorialStored() {
    if (IsTutorialStored()) ShowInterstitial(false);
}

}  // namespace hexmoor::services
