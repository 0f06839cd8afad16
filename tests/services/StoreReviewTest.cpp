/*
 * Checks two ways out of the game: the store review, prepared in advance and launched on demand,
 * and the opening of web links. The review tests put a recording service behind a static factory
 * and answer its requests by hand, running frames so that the component takes up each answer. The
 * link tests check which addresses count as web addresses, then open one through a script that
 * writes down what it received, and finally use the launcher in recording mode. Platform level,
 * factory, opener and recording mode are static, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FreshEngineTest.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/UrlLauncher.h"
#include "services/ServicesDataDir.h"
#include "services/review/RecordingReviewService.h"
#include "services/review/StoreReview.h"
#include "services/review/UILinkOpenURL.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using namespace hexmoor::services;

class StoreReviewTest : public hexmoor::test::FreshEngineTest {
protected:
    void TearDown() override {
        FreshEngineTest::TearDown();
        // Both are static and would carry over into later tests; -1 and no factory are what the
        // desktop case uses.
        SystemInfo::androidSdkLevel = -1;
        StoreReview::serviceFactory = nullptr;
    }
    // A review component on a device of that platform level, with a recording service.
    StoreReview* Create(int apiLevel) {
        SystemInfo::androidSdkLevel = apiLevel;
        // The component owns the service, while the fixture keeps a bare pointer that is good only
        // as long as the component lives. If the factory is never called the pointer stays null,
        // which is how the test for old devices sees that no service was made.
        StoreReview::serviceFactory = [this] {
            auto owned = std::make_unique<RecordingReviewService>();
            service = owned.get();
            return owned;
        };
        return GameObject::Create("StoreReview")->AddComponent<StoreReview>();
    }
    RecordingReviewService* service = nullptr;
    HeadlessDriver driver;
};

TEST_F(StoreReviewTest, TheDesktopAndOldDevicesHaveNoReviewService) {
    SystemInfo::androidSdkLevel = -1;
    StoreReview::serviceFactory = nullptr;
    auto* desktop = GameObject::Create("StoreReview")->AddComponent<StoreReview>();
    EXPECT_FALSE(desktop->CanMakeReview());
    // Removes the first component before the next device is set up; "desktop" must not be used
    // from here on.
    Engine::Get().Reset();
    StoreReview* old = Create(19);
    EXPECT_EQ(service, nullptr);
    EXPECT_FALSE(old->CanMakeReview());
}

TEST_F(StoreReviewTest, APreparedRequestIsLaunchedOnceAndPreparedAgainWhenAsked) {
    StoreReview* review = Create(28);
    // Set before the first frame. With it, the answer to the launch leads to a second request, the
    // one counted at the end.
    review->makeRequestAfterReview = true;
    driver.Frame();
    ASSERT_EQ(service->requests.size(), 1u);
    // A request under way is not enough: a review can be made only after the service has answered
    // without error and a frame has passed.
    EXPECT_FALSE(review->CanMakeReview());
    service->AnswerRequest(ReviewErrorCode::NoError);
    driver.Frame();
    ASSERT_TRUE(review->CanMakeReview());
    review->TryToLaunchReview();
    review->TryToLaunchReview();  // the request is used up by the first
    driver.Frame();
    EXPECT_EQ(service->launches.size(), 1u);
    EXPECT_FALSE(review->CanMakeReview());
    service->AnswerLaunch(ReviewErrorCode::NoError);
    driver.Frame();
    EXPECT_EQ(service->requests.size(), 2u);
}

TEST_F(StoreReviewTest, FailedPreparationsAreRetriedAfterGrowingDelays) {
    StoreReview* review = Create(28);
    driver.Frame();
    std::vector<double> waits;
    for (int failure = 0; failure < 4; ++failure) {
        service->AnswerRequest(ReviewErrorCode::ErrorRequestingFlow);
        const size_t before = service->requests.size();
        double waited = 0.0;
        // Time moves in steps of one second until a new request appears; the cap of 200 s, well
        // over the longest delay, ends the loop if none comes.
        while (service->requests.size() == before && waited < 200.0) {
            driver.Seconds(1.0);
            waited += 1.0;
        }
        waits.push_back(waited);
    }
    // Counted in whole seconds: each retry comes within the second after its delay.
    const std::vector<double> delays{30, 50, 70, 90};
    // A delay of 30 s is seen after 30 or 31 steps, hence 30.5 with a tolerance of 0.5. The delays
    // grow by 20 s with each failure.
    for (size_t i = 0; i < delays.size(); ++i) EXPECT_NEAR(waits[i], delays[i] + 0.5, 0.5) << i;
    EXPECT_FLOAT_EQ(review->currentRetryRequestDelay, 90.0f);

    // Another error ends the attempt.
    service->AnswerRequest(ReviewErrorCode::PlayStoreNotFound);
    const size_t after = service->requests.size();
    // More than three times the last delay of 90 s, so a retry still pending would show up.
    driver.Seconds(300.0);
    EXPECT_EQ(service->requests.size(), after);
}

TEST(UrlLauncherTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme may be in capitals, but a host must follow it, and a leading dash or a line break
    // inside the address is refused.
    for (const Case& c : {Case{"https://hexmoor.example/rate", true}, Case{"HTTP://x.org", true},
                          Case{"http://", false}, Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"-https://x.org", false}, Case{"https://x.org/\nrm", false}, Case{"", false}})
        EXPECT_EQ(UrlLauncher::IsWebAddress(c.url), c.web) << c.url;
}

// The opener gets the address as one argument, untouched by any shell.
TEST(UrlLauncherTest, TheAddressIsHandedOverAsOneArgument) {
    hexmoor::test::ServicesDataDir dir("url");
    const std::string fake = dir.path() + "/fake-opener";
    const std::string received = dir.path() + "/received";
    // The script writes the number of arguments and then each one, all followed by "|", so a
    // single argument gives "1|address|". It writes to a second name and renames it, so the file
    // the test waits for appears only when complete.
    std::ofstream(fake) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " << received << ".tmp && mv " << received
                        << ".tmp " << received << "\n";
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // The space, the semicolon and the $( ) would split the address or create the two files if a
    // shell read it; the test expects neither file.
    const std::string url = "https://x.org/a b;touch " + dir.path() + "/pwned$(touch " + dir.path() + "/pwned2)";
    UrlLauncher::SetRecording(false);
    const std::string saved = UrlLauncher::opener;
    UrlLauncher::opener = fake;
    ASSERT_TRUE(UrlLauncher::Open(url));
    UrlLauncher::opener = saved;
    // The opener runs as a process of its own, so its output is awaited for up to 500 * 10 ms = 5
    // s.
    for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(received);
    std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(got, "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/pwned2"));
}

TEST(UrlLauncherTest, ALinkElementOpensOnlyItsWebAddressAndScriptsOnlyRecord) {
    Engine::Get().Reset();
    UrlLauncher::SetRecording(true);
    auto* link = GameObject::Create("Link")->AddComponent<UILinkOpenURL>();
    link->androidUrl = "https://hexmoor.example/store";
    link->Open();
    link->androidUrl = "ftp://hexmoor.example/";
    link->Open();
    // Only the first link is in the list: the ftp address was turned down with a warning before it
    // could be recorded.
    EXPECT_EQ(UrlLauncher::Recorded(), std::vector<std::string>{"https://hexmoor.example/store"});
    EXPECT_TRUE(Log::Contains("not an http or https address", LogLevel::Warning));
    UrlLauncher::SetRecording(false);
    Engine::Get().Reset();
}

}  // namespace
