/*
 * Plays the game's own advertisement cards from request to closing, and checks the icon that tells
 * the player whether a rewarded one is on offer. The fixture gives Advertising a real
 * HouseAdsBackend, and the tests run frames to count a card down and press its close button like a
 * player. The icon test stands apart and uses a recording backend instead, because it has to
 * switch availability on and off at will.
 */
#include <gtest/gtest.h>

#include "bonuses/UIBonusesPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/ads/AdsLoadedView.h"
#include "services/ads/Advertising.h"
#include "services/ads/HouseAdCard.h"
#include "services/ads/HouseAdsBackend.h"
#include "services/ads/RecordingAdsBackend.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using services::Advertising;
using Kind = services::IAdsBackend::Kind;

class HouseAds : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        PlayerPrefs::UseInMemory();
        auto owned = std::make_unique<services::HouseAdsBackend>();
        house = owned.get();
        Advertising::Initialize(std::move(owned));
    }
    void TearDown() override { Advertising::Shutdown(); }

    // Searches the scene afresh on each call, so a card that has been closed comes back as null
    // and no old pointer is kept.
    static services::HouseAdCard* Card() { return FindObjectOfType<services::HouseAdCard>(); }

    services::HouseAdsBackend* house = nullptr;
    HeadlessDriver driver;
};

TEST_F(HouseAds, ARewardedCardRewardsOnlyWhenItsCountdownRanOut) {
    int rewards = 0;
    Advertising::ShowRewarded([&] { ++rewards; });
    driver.Frame();
    ASSERT_TRUE(Card());
    ASSERT_TRUE(house->Showing());
    EXPECT_EQ(house->Showing()->kind, Kind::Rewarded);
    EXPECT_FALSE(Advertising::IsRewardedAvailable()) << "one card at a time";
    driver.Seconds(3.0);
    // A rewarded card runs for 8 seconds, so about 5 are left after 3. The tolerance takes in the
    // frame that has already run.
    EXPECT_NEAR(house->Showing()->secondsLeft, 5.0f, 0.1f);
    // A rewarded card can be closed at any time; leaving early just costs the reward.
    Card()->closeButton->Press();
    driver.Frame();
    EXPECT_FALSE(house->Showing());
    EXPECT_EQ(rewards, 0) << "closed early: no reward";

    Advertising::ShowRewarded([&] { ++rewards; });
    // Slightly over the 8 seconds, so the countdown has certainly ended. The reward comes at that
    // moment, before the card is closed.
    driver.Seconds(8.1);
    EXPECT_EQ(rewards, 1);
    ASSERT_TRUE(Card()) << "the card stays until it is closed";
    Card()->closeButton->Press();
    driver.Frame();
    // Closing the finished card must not pay a second time.
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Advertising::IsRewardedAvailable());
}

TEST_F(HouseAds, AnInterstitialClosesOnlyOnceItHasRun) {
    Advertising::ShowInterstitial(false);
    driver.Frame();
    ASSERT_TRUE(Card());
    EXPECT_EQ(house->Showing()->kind, Kind::Interstitial);
    // Unlike a rewarded card, an interstitial ignores the button while it is still counting down.
    Card()->closeButton->Press();
    driver.Frame();
    EXPECT_TRUE(Card()) << "not before its countdown";
    driver.Seconds(5.1);
    Card()->closeButton->Press();
    driver.Frame();
    EXPECT_FALSE(Card());

    PlayerPrefs::SetInt("InterstitialAds", 0);  // the player's switch
    // Even an instant request, which skips the interval, has to obey the player's switch.
    Advertising::ShowInterstitial(true);
    driver.Frame();
    EXPECT_FALSE(Card());
}

TEST(AdsLoadedViewTest, TheOfferIconFollowsTheServiceWithinItsCheckDelay) {
    Engine::Get().Reset();
    auto owned = std::make_unique<services::RecordingAdsBackend>();
    auto* ads = owned.get();
    ads->rewardedReady = false;
    Advertising::Initialize(std::move(owned));
    auto* holder = GameObject::Create("Off");
    auto* off = GameObject::Create("buttonImageOff");
    // The image passed to the event below is a child of the object that carries the view.
    off->transform()->SetParent(holder->transform(), false);
    Image* offImage = off->AddComponent<Image>();
    auto* view = holder->AddComponent<services::AdsLoadedView>();
    view->availableIcon = GameObject::Create("available");
    view->notAvailableIcon = GameObject::Create("notAvailable");
    HeadlessDriver driver;

    // No frame has run yet, so the event itself has to make the first check and set both icons.
    bonuses::UIBonusesPanel::ViewingADSForBonusEvent.Invoke(offImage);
    EXPECT_FALSE(view->availableIcon->activeSelf());
    EXPECT_TRUE(view->notAvailableIcon->activeSelf());
    ads->rewardedReady = true;
    // A little over 3 seconds, enough for the view to ask the service again and notice the change.
    driver.Seconds(3.05);
    EXPECT_TRUE(view->availableIcon->activeSelf());
    EXPECT_FALSE(view->notAvailableIcon->activeSelf());

    // From here the service says no while the icon keeps showing its last answer.
    view->StopUpdateIcon();
    ads->rewardedReady = false;
    driver.Seconds(3.05);
    EXPECT_TRUE(view->availableIcon->activeSelf()) << "stopped: no more checks";
    Advertising::Shutdown();
}

}  // namespace
