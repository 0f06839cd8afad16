/*
 * Checks the mission list held by the game settings: the values a new object starts with, and how
 * SelectNextMission moves through the configured missions. SetUp builds two missions whose goal
 * IDs tell both mission and goal apart. The selection test then sets the index by hand, calls
 * SelectNextMission and compares the goals that land in globalMissionData with the configuration
 * they came from.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameSettings.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using board::GameSettings;

namespace {

class GameSettingsTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        settings = Engine::Get().CreateAsset<GameSettings>("GameSettings");
        for (int mission = 0; mission < 2; ++mission) {
            GameSettings::MissionConfigs goals;
            // Mission n gets n + 1 goals: mission 0 holds m0g0, mission 1 holds m1g0 and m1g1. The
            // differing sizes show which mission was loaded.
            for (int goal = 0; goal <= mission; ++goal) {
                auto* config = Engine::Get().CreateAsset<chains::GlobalMissionConfig>("goal");
                config->data.missionID = "m" + std::to_string(mission) + "g" + std::to_string(goal);
                config->data.chainLengths->push_back(3 + goal);
                goals.push_back(config);
            }
            settings->allGlobalMapMissions.push_back(goals);
        }
    }
    GameSettings* settings = nullptr;
};

TEST_F(GameSettingsTest, ConstructionValues) {
    GameSettings fresh;
    EXPECT_EQ(fresh.currentGameMode, board::GameStyle::FreeMode);
    EXPECT_EQ(fresh.hexesSkin, board::HexSkin::Standart);
    // -1 lies outside the mission list, since 0 already names the first mission.
    EXPECT_EQ(fresh.currentMissionIndex, -1);
    EXPECT_TRUE(fresh.globalMissionName.empty());
    ASSERT_TRUE(fresh.globalMissionData.has_value());
    EXPECT_TRUE(fresh.globalMissionData->empty());
}

TEST_F(GameSettingsTest, SelectNextMissionCopiesGoalsInOrderAndStopsAtTheLast) {
    settings->globalMissionData.reset();  // free play left no list at all
    settings->currentMissionIndex = 0;
    settings->SelectNextMission();
    EXPECT_EQ(settings->currentMissionIndex, 1);
    // Two goals can only come from mission 1, as mission 0 has one. ASSERT stops the test here
    // because the next lines index both entries.
    ASSERT_EQ(settings->globalMissionData->size(), 2u);
    EXPECT_EQ((*settings->globalMissionData)[0]->missionID, "m1g0");
    EXPECT_EQ((*settings->globalMissionData)[1]->missionID, "m1g1");
    // A copy, whose lists are shared with the configuration.
    auto& config = settings->allGlobalMapMissions[1][0]->data;
    EXPECT_NE((*settings->globalMissionData)[0].get(), &config);
    EXPECT_EQ((*settings->globalMissionData)[0]->chainLengths, config.chainLengths);

    settings->SelectNextMission();  // the last mission: index stays, goals reloaded
    EXPECT_EQ(settings->currentMissionIndex, 1);
    EXPECT_EQ(settings->globalMissionData->size(), 2u);
}

}  // namespace
