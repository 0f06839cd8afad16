#pragma once
#include <functional>
#include <memory>

#include "services/ads/IAdsBackend.h"

namespace hexmoor::services {

// The advertising facade: what the game asks of the ad service, and the rules it applies before
// asking (the interstitial interval, the switches, the tutorial). All static; one back end at a time.
class Advertising {
public:
    // Minimum real time between two interstitials shown on ordinary requests.
    static inline double interstitialInterval = 60.0;
    static inline bool useBanner = true;
    // Off means no interstitial is ever shown (rewarded ones stay available); the player's own switch
    // is the preferences key "InterstitialAds" (0 = off).
    static inline bool useInterstitial = true;
    // Scripted and bot runs: interstitials show only where "InterstitialAds" is stored as on, so the
    // scripts of other features never meet a card they did not ask for.
    static inline bool interstitialOptIn = false;
    // For testing: a rewarded request grants its reward at once, without presenting anything.
    static inline bool rewardImmediately = false;

    // Installs the back end (none = not initialised) and forgets the interval's start.
    static void Initialize(std::unique_ptr<IAdsBackend> backend);
    static void Shutdown();
    static IAdsBackend* Backend();
    static bool IsInitialized();

    // With instantShow false the request is ignored while the interval since the last interstitial
    // shown on an ordinary request runs; showing one starts the interval.
    static void ShowInterstitial(bool instantShow);
    // The player's switch of interstitials ("InterstitialAds").
    static bool InterstitialsSwitchedOn();
    static void SwitchInterstitials(bool on);
    // `callback` runs once the player has earned the reward; before initialisation nothing happens.
    static void ShowRewarded(std::function<void()> callback);
    static bool IsRewardedAvailable();
    static void ShowBanner();
    static void HideBanner();

    // The tutorial rules of the game's requests: some ask for no interstitial while the tutorial
    // runs, the menu pages' back buttons ask only once "IsTutorial" has been stored.
    static bool IsTutorialRunning();
    static bool IsTutorialStored();
    static void ShowInterstitialOutsideTutorial();
    static void ShowInterstitialOnceTutorialStored();

    // Real time of the last interstitial shown on an ordinary request; negative before the first.
    static double LastInterstitialTime();

private:
    static inline std::unique_ptr<IAdsBackend> backend_;
    static inline double lastInterstitial_ = -1.0;
};

}  // namespace hexmoor::services
