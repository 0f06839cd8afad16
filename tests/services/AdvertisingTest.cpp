/*
 * Drives the static Advertising service against a backend that records requests instead of showing
 * advertisements. Each test calls Advertising as the game would, moves the engine clock by hand,
 * and then counts what reached the recorder. The fixture hands the backend over to Advertising and
 * keeps a raw pointer for looking inside it, so that pointer is good only between Initialize and
 * Shutdown. Interval, reward, tutorial and banner rules are checked this way without waiting in
 * real time.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"
#include "services/ads/Advertising.h"
#include "services/ads/RecordingAdsBackend.h"
#include "services/ads/ShowBanner.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using services::Advertising;
using Request = services::RecordingAdsBackend::Request;

class AdvertisingTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        PlayerPrefs::UseInMemory();
        Advertising::useInterstitial = true;
        auto owned = std::make_unique<services::RecordingAdsBackend>();
        // The raw pointer has to be taken before the move below, which leaves `owned` empty.
        ads = owned.get();
        Advertising::Initialize(std::move(owned));
        Time::unscaledTime = 100.0;
    }
    void TearDown() override {
        Advertising::Shutdown();
        FreshEngineTest::TearDown();
    }

    services::RecordingAdsBackend* ads = nullptr;
};

TEST_F(AdvertisingTest, InterstitialIntervalHoldsOrdinaryRequestsOnly) {
    Advertising::ShowInterstitial(false);
    // The clock goes from 100 to 110, so this ordinary request falls inside the interval and is
    // dropped, not queued: the count stays at 1.
    Time::unscaledTime += 10.0;
    Advertising::ShowInterstitial(false);
    EXPECT_EQ(ads->Count(Request::Interstitial), 1);
    Advertising::ShowInterstitial(true);  // an instant one neither waits nor restarts the interval
    EXPECT_EQ(ads->Count(Request::Interstitial), 2);
    Time::unscaledTime += 51.0;  // 61 s after the first
    Advertising::ShowInterstitial(false);
    EXPECT_EQ(ads->Count(Request::Interstitial), 3);
}

TEST_F(AdvertisingTest, NothingBeforeInitialisationOrWithInterstitialsSwitchedOff) {
    ads->initialized = false;
    bool rewarded = false;
    Advertising::ShowInterstitial(true);
    Advertising::ShowRewarded([&] { rewarded = true; });
    EXPECT_FALSE(Advertising::IsRewardedAvailable());
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_FALSE(rewarded);

    // The same recorder comes back to life here, and now only the switch is off. It stops
    // interstitials but leaves rewarded advertisements alone.
    ads->initialized = true;
    Advertising::useInterstitial = false;
    Advertising::ShowInterstitial(false);
    EXPECT_EQ(ads->Count(Request::Interstitial), 0);
    Advertising::ShowRewarded([&] { rewarded = true; });
    EXPECT_EQ(ads->Count(Request::Rewarded), 1);
}

TEST_F(AdvertisingTest, RewardOnlyWhenWatchedToTheEnd) {
    int rewards = 0;
    Advertising::ShowRewarded([&] { ++rewards; });
    ads->FinishRewarded(false);
    EXPECT_EQ(rewards, 0);
    Advertising::ShowRewarded([&] { ++rewards; });
    ads->FinishRewarded(true);
    ads->FinishRewarded(true);  // one advertisement, one reward
    EXPECT_EQ(rewards, 1);

    Advertising::rewardImmediately = true;  // the testing setting: no advertisement, the reward at once
    Advertising::ShowRewarded([&] { ++rewards; });
    // The setting is static and SetUp does not put it back, so it is cleared here before the
    // checks.
    Advertising::rewardImmediately = false;
    EXPECT_EQ(rewards, 2);
    // Still 2: the immediate reward went round the backend.
    EXPECT_EQ(ads->Count(Request::Rewarded), 2);
}

TEST_F(AdvertisingTest, TutorialRules) {
    Advertising::ShowInterstitialOnceTutorialStored();  // no "IsTutorial" yet
    EXPECT_EQ(ads->Count(Request::Interstitial), 0);
    // A stored 0 is enough to let the request through, where the missing key held it back.
    PlayerPrefs::SetInt(persistence::PrefsKeys::IS_TUTORIAL, 0);
    Advertising::ShowInterstitialOnceTutorialStored();
    EXPECT_EQ(ads->Count(Request::Interstitial), 1);

    screens::Tutorial::Instance()->isTutorial = true;
    // Takes the clock well past the interval, so that only the tutorial flag can hold the next
    // request back.
    Time::unscaledTime += 100.0;
    Advertising::ShowInterstitialOutsideTutorial();
    EXPECT_EQ(ads->Count(Request::Interstitial), 1);
    screens::Tutorial::Instance()->isTutorial = false;
    Advertising::ShowInterstitialOutsideTutorial();
    EXPECT_EQ(ads->Count(Request::Interstitial), 2);
}

TEST_F(AdvertisingTest, BannerSwitchOfTheScene) {
    GameObject::Create("banner on")->AddComponent<services::ShowBanner>();
    auto* hidden = GameObject::Create("banner off")->AddComponent<services::ShowBanner>();
    hidden->isShowBunner = false;
    // The flag above is set after AddComponent and still counts, because the component acts on it
    // during this frame.
    HeadlessDriver().Frame();
    EXPECT_EQ(ads->Count(Request::BannerShown), 1);
    EXPECT_EQ(ads->Count(Request::BannerHidden), 1);
}

}  // namespace
