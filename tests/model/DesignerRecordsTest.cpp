/*
 * Checks how designer-made records are copied and looked up. A goal copy is a new record that
 * points at the same lists, while a quest copy keeps the definition and drops the progress. Clip
 * and skin lookups return a pointer and answer a miss with null, so callers have to test the
 * result.
 */
#include <gtest/gtest.h>

#include "chains/GlobalMissionData.h"
#include "chains/HexQuestData.h"
#include "services/sound/AudioData.h"
#include "services/SkinsData.h"

using namespace hexmoor;
using SideType = board::HexSideData::SideType;

TEST(DesignerRecords, MissionGoalCopySharesItsLists) {
    chains::GlobalMissionData goal;
    goal.missionID = "goal.two_cities";
    goal.missionType = chains::GlobalMissionType::BuildChain;
    // A new goal already owns its lists, so they can be filled without being created first.
    goal.sideType->push_back(SideType::City);
    goal.chainLengths->assign({4, 3});
    goal.isMultipleChainsWithoutRoads = true;
    goal.scoresAmount = 7;
    goal.missionIcon = "goal_city";

    auto copy = goal.Copy();
    EXPECT_EQ(copy->missionID, "goal.two_cities");
    EXPECT_TRUE(copy->isMultipleChainsWithoutRoads);
    EXPECT_EQ(copy->scoresAmount, 7);
    EXPECT_EQ(copy->missionIcon, "goal_city");
    // The lists are the source's own, not duplicates; the record itself is new.
    EXPECT_EQ(copy->sideType, goal.sideType);
    EXPECT_EQ(copy->chainLengths, goal.chainLengths);
    EXPECT_EQ(copy->startDeck, goal.startDeck);
    copy->missionID = "changed";
    EXPECT_EQ(goal.missionID, "goal.two_cities");
}

TEST(DesignerRecords, QuestCopyStartsFromZero) {
    chains::HexQuestData quest;
    quest.questID = "road_6";
    quest.requireScore = 6;
    quest.sideType = SideType::Road;
    quest.rewardHexesAmount = 2;
    quest.questIcon = "quest_road";
    // Progress of 4 out of 6, so that a copied score would be told apart from a reset one.
    quest.currentScore = 4;
    auto copy = quest.Copy();
    EXPECT_EQ(copy->questID, "road_6");
    EXPECT_EQ(copy->requireScore, 6);
    EXPECT_EQ(copy->sideType, SideType::Road);
    EXPECT_EQ(copy->rewardHexesAmount, 2);
    EXPECT_EQ(copy->questIcon, "quest_road");
    EXPECT_EQ(copy->currentScore, 0);
    EXPECT_EQ(quest.currentScore, 4);
}

TEST(DesignerRecords, ClipAndSkinLookups) {
    services::AudioData audio;
    // The same key is stored twice with different groups, so the group shows which entry was
    // found.
    audio.soundsData.push_back({"place", services::AudioMixerGroupType::SFX, nullptr, nullptr});
    audio.soundsData.push_back({"place", services::AudioMixerGroupType::BACKGROUND, nullptr, nullptr});
    ASSERT_NE(audio.SearchClipData("place"), nullptr);
    EXPECT_EQ(audio.SearchClipData("place")->audioMixerGroupType, services::AudioMixerGroupType::SFX);  // the first
    // Keys match by exact case, and a miss gives null.
    EXPECT_EQ(audio.SearchClipData("Place"), nullptr);

    services::SkinsData skins;
    skins.skinsPhotoPanels.resize(2);
    skins.skinsPhotoPanels[1].key = "Autumn";
    EXPECT_EQ(skins.SkinsPhotoPanelCount(), 2);
    EXPECT_EQ(skins.GetSkinsPhotoPanel(1)->key, "Autumn");
    // With two panels the valid indexes are 0 and 1, so 2 is the first past the end and -1 tests
    // the lower bound.
    EXPECT_EQ(skins.GetSkinsPhotoPanel(2), nullptr);
    EXPECT_EQ(skins.GetSkinsPhotoPanel(-1), nullptr);
}
