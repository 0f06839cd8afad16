/*
 * Tests the mission button and its goal panel by raising the quest tracker's static events by
 * hand, without laying tiles. The fixture fills the settings and the text table before Build
 * creates the popup, since its rows and title are made from them. Progress events reach a row
 * through the goal record they carry, so tests pass the very objects stored in the settings. The
 * winning event starts a celebration and opens the panel after a delay, which is why tests run
 * frames before looking. The last test follows that same event on to the store's review prompt.
 */
#include <memory>
#include <string>

#include "chains/QuestsTracker.h"
#include "chains/UIButtonPopup.h"
#include "platform/localization/Localization.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "screens/MissionScreens.h"
#include "screens/ScreensFixture.h"
#include "screens/UiFactory.h"
#include "persistence/PrefsKeys.h"
#include "platform/system/SystemInfo.h"
#include "services/review/RecordingReviewService.h"
#include "services/review/StoreReview.h"

namespace screenstest {
namespace {

using chains::GlobalMissionData;
using chains::GlobalMissionType;
using chains::QuestsTracker;
using platform::Localization;

// The id is also the key of the goal's text in the localization table, and the two icons differ so
// that a test can tell an open goal from a met one.
std::shared_ptr<GlobalMissionData> Goal(const std::string& id, GlobalMissionType type) {
    auto goal = std::make_shared<GlobalMissionData>();
    goal->missionID = id;
    goal->missionType = type;
    goal->missionIcon = "goal_plain";
    goal->missionIconCompleted = "goal_done";
    return goal;
}

// The board screen's mission button over a mission of a score goal and a goal of two cities.
class MissionPopupTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The table is static, so texts left by an earlier test are dropped before this one sets
        // its own.
        Localization::Reset();
        // The part in braces is where the counter goes: "Score 300{goal.score}" becomes "Score 300
        // (0/300)", with the blank supplied by the counter. The second chain of a goal has its own
        // placeholder, ending in _1. The key "3" is the mission index as text and gives the title
        // of the fourth mission.
        Localization::SetTable("en", {{"goal.score", "Score 300{goal.score}"},
                                      {"goal.two", "Cities of 4{goal.two} and 3{goal.two_1}"},
                                      {"3", "Mission 4"}});
        settings = Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->currentMissionIndex = 3;
        // Mission 3 is not in this list, so by default the panel opens at the start.
        settings->levelsWithTutorial = {0, 1};
        score = Goal("goal.score", GlobalMissionType::ScorePoints);
        score->scoresAmount = 300;
        twoCities = Goal("goal.two", GlobalMissionType::BuildChain);
        twoCities->isMultipleChainsWithoutRoads = true;
        *twoCities->chainLengths = {4, 3};
        settings->globalMissionData = board::GameSettings::MissionGoals{score, twoCities};
    }
    void TearDown() override { Localization::Reset(); }

    chains::UIButtonPopup* Build() {
        // The celebration plays in front of the board's camera.
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<platform::Camera>();
        canvas = screens::UiFactory::Canvas("GameCanvas");
        chains::UIButtonPopup* built = screens::MissionScreens::BuildGamePopup(canvas, nullptr);
        // Lets the new components start before a test reads rows or raises events.
        driver.Frame();
        return built;
    }
    static std::string Text(chains::UIButtonPopup* popup, size_t row) {
        return popup->missionsDatas[row].missionDescription->text;
    }
    static std::string Icon(chains::UIButtonPopup* popup, size_t row) {
        return popup->missionsDatas[row].missionIcon->sprite;
    }
    // The panel is a child state of its own: the button can be visible while the panel is closed,
    // as in tutorial levels.
    bool PanelShown(chains::UIButtonPopup* popup) { return popup->content->activeSelf(); }

    board::GameSettings* settings = nullptr;
    std::shared_ptr<GlobalMissionData> score, twoCities;
    GameObject* canvas = nullptr;
};

TEST_F(MissionPopupTest, RowsStartAtZeroAndFollowTheirOwnGoalsProgress) {
    auto* popup = Build();
    EXPECT_EQ(popup->titleMissionLocalization->key(), "3");
    EXPECT_EQ(Text(popup, 0), "Score 300 (0/300)");
    EXPECT_EQ(Text(popup, 1), "Cities of 4 (0/4) and 3 (0/3)");
    // The popup has a third row, hidden because this mission has two goals.
    EXPECT_FALSE(popup->missionsDatas[2].missionDescription->gameObject()->activeSelf());

    struct Case {
        int running;
        const char* text;
        const char* icon;
    };
    // 300 of 300 already counts as met, and falling back to 280 restores the plain icon, so the
    // icon follows the present value and does not remember success.
    for (const Case& c : {Case{120, "Score 300 (120/300)", "goal_plain"}, Case{300, "Score 300 (300/300)", "goal_done"},
                          Case{280, "Score 300 (280/300)", "goal_plain"}}) {
        QuestsTracker::OnGlobalQuestConditionQuestScoreProgress.Invoke(c.running, score.get());
        EXPECT_EQ(Text(popup, 0), c.text);
        EXPECT_EQ(Icon(popup, 0), c.icon);
    }
    // Two chains of one type: each report fills its own counter; the icon follows the last report.
    QuestsTracker::OnGlobalQuestConditionChainProgress.Invoke(0, 5, 4, twoCities.get());
    EXPECT_EQ(Icon(popup, 1), "goal_done");
    QuestsTracker::OnGlobalQuestConditionChainProgress.Invoke(1, 2, 3, twoCities.get());
    // The counter shows the real length, 5 of 4, and is not cut off at the need.
    EXPECT_EQ(Text(popup, 1), "Cities of 4 (5/4) and 3 (2/3)");
    EXPECT_EQ(Icon(popup, 1), "goal_plain");
    // A report about a goal of another mission (another record) changes no row.
    auto stranger = score->Copy();
    // The copy has the same id and differs in its address alone, so rows are matched by pointer
    // and not by missionID.
    QuestsTracker::OnGlobalQuestConditionQuestScoreProgress.Invoke(10, stranger.get());
    EXPECT_EQ(Text(popup, 0), "Score 300 (280/300)");
}

TEST_F(MissionPopupTest, PanelOpensAtTheStartOutsideTutorialLevelsAndStaysOpenWhenAGoalIsMet) {
    auto* popup = Build();
    EXPECT_TRUE(PanelShown(popup));
    // A further goal met shows the panel: it does not hide one that is open.
    QuestsTracker::OpenPopupGlobalMissionsEvent.Invoke();
    EXPECT_TRUE(PanelShown(popup));
    // The button closes an open panel; the event after it shows that a met goal opens it again.
    popup->button->Press();
    EXPECT_FALSE(PanelShown(popup));
    QuestsTracker::OpenPopupGlobalMissionsEvent.Invoke();
    EXPECT_TRUE(PanelShown(popup));
    // Closed once more, because the delayed opening could not be seen on an open panel.
    popup->button->Press();

    // Victory: the celebration first, the panel half a second later.
    QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent.Invoke();
    ASSERT_TRUE(popup->winParticle);
    EXPECT_TRUE(popup->winParticle->isPlaying());
    // The half second must end after these 15 frames and before the 45th.
    driver.Frames(15);
    EXPECT_FALSE(PanelShown(popup));
    driver.Frames(30);
    EXPECT_TRUE(PanelShown(popup));
}

TEST_F(MissionPopupTest, TutorialLevelsBeginWithThePanelClosed) {
    // Mission 1 is listed in levelsWithTutorial. The button is still shown, so the player can open
    // the panel.
    settings->currentMissionIndex = 1;
    auto* popup = Build();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(PanelShown(popup));
}

TEST_F(MissionPopupTest, FreePlayHasNoMissionButtonAndHearsNoProgress) {
    settings->currentGameMode = board::GameStyle::FreeMode;
    auto* popup = Build();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(PanelShown(popup));
    // The text is compared with itself, since what a row holds in free play does not matter here,
    // just that no event changes it.
    const std::string before = Text(popup, 0);
    QuestsTracker::OnGlobalQuestConditionQuestScoreProgress.Invoke(120, score.get());
    QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent.Invoke();
    // Longer than the 45 frames that suffice for the victory panel, so a late opening would be
    // caught too.
    driver.Frames(60);
    EXPECT_EQ(Text(popup, 0), before);
    EXPECT_FALSE(PanelShown(popup));
}

// After a won mission the store's review prompt is offered once, from the third mission on, and
// only when a prepared request can launch it.
TEST_F(MissionPopupTest, AWinFromTheThirdMissionOnLaunchesTheReviewOnce) {
    using services::RecordingReviewService;
    using services::ReviewErrorCode;
    platform::SystemInfo::androidSdkLevel = 28;
    RecordingReviewService* service = nullptr;
    // Must be set before the component is added. The lambda keeps a plain pointer for the test and
    // passes ownership on, so service is valid while the component keeps the object.
    services::StoreReview::serviceFactory = [&service] {
        auto owned = std::make_unique<RecordingReviewService>();
        service = owned.get();
        return owned;
    };
    auto* review = GameObject::Create("StoreReview")->AddComponent<services::StoreReview>();
    auto* popup = Build();
    const std::string key(persistence::PrefsKeys::OPEN_RATE);
    // Plays a win through: 45 frames take it past the half second's delay, then the panel is
    // closed so that the next win starts from the same state.
    auto win = [&](int mission) {
        settings->currentMissionIndex = mission;
        QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent.Invoke();
        driver.Frames(45);
        popup->content->SetActive(false);
    };
    service->AnswerRequest(ReviewErrorCode::NoError);
    driver.Frame();
    EXPECT_TRUE(review->CanMakeReview());
    // Indexes 0 and 1 are the first two missions. A request is ready, so it is the mission number
    // that holds the prompt back.
    win(0);
    win(1);
    EXPECT_TRUE(service->launches.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(key));

    // No request prepared yet: nothing is stored, so the next win tries again.
    review->rInfo.reset();
    // Index 2 is the third mission and would qualify, but there is nothing to launch. Storing the
    // key here would use up the one offer without showing it.
    win(2);
    EXPECT_TRUE(service->launches.empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(key));

    review->TryReviewRequest();
    service->AnswerRequest(ReviewErrorCode::NoError);
    driver.Frame();
    win(2);
    EXPECT_EQ(service->launches.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1);

    // A new request is prepared on purpose: with one ready and the mission far enough, the stored
    // key alone can stop a second launch.
    review->TryReviewRequest();
    service->AnswerRequest(ReviewErrorCode::NoError);
    driver.Frame();
    win(3);
    EXPECT_EQ(service->launches.size(), 1u);

    platform::SystemInfo::androidSdkLevel = -1;
    // The factory is static and holds a reference to the local variable service, which would
    // dangle for any test that runs later.
    services::StoreReview::serviceFactory = nullptr;
}

}  // namespace
}  // namespace screenstest
