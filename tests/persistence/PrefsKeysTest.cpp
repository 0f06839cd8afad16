/*
 * Pins the exact text of the keys PrefsKeys supplies, because a value saved under one spelling is
 * not found under another. The first test covers the functions that join a slot number, name or
 * prefix to a fixed word, and the second covers the fixed words and whole keys themselves. Both
 * walk a table of actual and expected text, so one changed space or letter shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include "persistence/PrefsKeys.h"

using hexmoor::persistence::PrefsKeys;

// The pieces carry their own spaces and the join adds none: VehicleName(3, " Car") gives "3 Car",
// and WayPoints appends " WayPoints" to make "3 Car WayPoints". "Volume" has no trailing space,
// hence "VolumeToggleMusic", and an empty analytics prefix leaves the event name unchanged.
TEST(PrefsKeys, KeysBuiltFromPartsArePlainConcatenations) {
    const std::pair<std::string, std::string> cases[] = {
        {PrefsKeys::SlotId(10), "10 ID"},
        {PrefsKeys::SlotPosition(12), "12 Position"},
        {PrefsKeys::SlotHexPrefabRotation(1), "1 HexPrefabRotation"},
        {PrefsKeys::SlotHexCurrentAngle(7), "7 HexCurrentAngle"},
        {PrefsKeys::SlotQuestId(100), "100 QuestID"},
        {PrefsKeys::WayPoints(PrefsKeys::VehicleName(3, PrefsKeys::CAR_NAME_WORD)), "3 Car WayPoints"},
        {PrefsKeys::WayPoints(PrefsKeys::VehicleName(1, PrefsKeys::BOAT_NAME_WORD)), "1 Boat WayPoints"},
        {PrefsKeys::VehicleName(2, PrefsKeys::TRAIN_NAME_WORD), "2 Train"},
        {PrefsKeys::Bonus("SwapHexes"), "Bonus SwapHexes"},
        {PrefsKeys::OpenApplySkin("Autumn"), "OpenApplySkin Autumn"},
        {PrefsKeys::Volume("ToggleMusic"), "VolumeToggleMusic"},
        {PrefsKeys::AnalyticsEvent("", "first_open"), "first_open"},
        {PrefsKeys::AnalyticsEvent("Once_", "tutorial_done"), "Once_tutorial_done"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

// Leading and trailing spaces belong to these texts: the one in " ID" is what separates number and
// word in "10 ID". string_view compares characters, not addresses.
TEST(PrefsKeys, FixedTextsAreExact) {
    const std::pair<std::string_view, std::string_view> keys[] = {
        {PrefsKeys::LEVELS_UNLOCKED, "LevelsUnlocked"},
        {PrefsKeys::IS_TUTORIAL, "IsTutorial"},
        {PrefsKeys::TUTORIAL_CURRENT_SCREEN, "TutorialCurrentScreen"},
        {PrefsKeys::OPEN_APPLY_SKIN_PREFIX, "OpenApplySkin "},
        {PrefsKeys::FIRST_GAME, "FirstGame"},
        {PrefsKeys::CURRENT_WEATHER, "CurrentWeather"},
        {PrefsKeys::SELECTED_OPTION_SKIN, "SelectedOptionSkin"},
        {PrefsKeys::CURRENT_HEX_INDEX, "CurrentHexIndex"},
        {PrefsKeys::SLOT_ID_SUFFIX, " ID"},
        {PrefsKeys::SLOT_POSITION_SUFFIX, " Position"},
        {PrefsKeys::SLOT_HEX_PREFAB_ROTATION_SUFFIX, " HexPrefabRotation"},
        {PrefsKeys::SLOT_HEX_CURRENT_ANGLE_SUFFIX, " HexCurrentAngle"},
        {PrefsKeys::SLOT_QUEST_ID_SUFFIX, " QuestID"},
        {PrefsKeys::START_HEX_ID, "StartHexID"},
        {PrefsKeys::START_HEX_CURRENT_ANGLE, "StartHexCurrentAngle"},
        {PrefsKeys::REMAINS_NUMBER_HEXES, "RemainsNumberHexes"},
        {PrefsKeys::SCORE_IN_FREE_GAME, "ScoreInFreeGame"},
        {PrefsKeys::NUMBER_CARS, "NumberCars"},
        {PrefsKeys::NUMBER_BOATS, "NumberBoats"},
        {PrefsKeys::NUMBER_TRAINS, "NumberTrains"},
        {PrefsKeys::CAR_NAME_WORD, " Car"},
        {PrefsKeys::BOAT_NAME_WORD, " Boat"},
        {PrefsKeys::TRAIN_NAME_WORD, " Train"},
        {PrefsKeys::WAY_POINTS_SUFFIX, " WayPoints"},
        {PrefsKeys::BONUS_PREFIX, "Bonus "},
        {PrefsKeys::VOLUME_PREFIX, "Volume"},
        {PrefsKeys::VIBRATE, "Vibrate"},
        {PrefsKeys::OPEN_RATE, "OpenRate"},
        {PrefsKeys::OPEN_RATE_IOS, "OpenRateIOS"},
    };
    for (const auto& [constant, text] : keys) EXPECT_EQ(constant, text);
}
