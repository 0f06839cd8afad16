#pragma once
#include <string>
#include <string_view>

namespace hexmoor::persistence {

// Every key the game keeps in the preferences store, and the helpers that build the keys made of
// parts. Writers and readers in different subsystems meet only through these texts, so none of them
// spells a key by hand. Next to each key: what a reader gets when it is absent.
class PrefsKeys {
public:
    // Map progress and tutorial.
    static constexpr std::string_view LEVELS_UNLOCKED = "LevelsUnlocked";  // int, absent reads as 1
    static constexpr int LEVELS_UNLOCKED_ABSENT = 1;
    static constexpr std::string_view IS_TUTORIAL = "IsTutorial";  // int, read with default 1; presence matters
    static constexpr int IS_TUTORIAL_READ_DEFAULT = 1;
    static constexpr int TUTORIAL_FIRST_BLOCK_OVER = 0;  // waits for the river mission
    static constexpr int TUTORIAL_ACTIVE_AGAIN = 1;     // the river mission's tutorial is running
    static constexpr int TUTORIAL_OVER = -1;           // over for good
    static constexpr std::string_view TUTORIAL_CURRENT_SCREEN = "TutorialCurrentScreen";  // int, absent 0

    // Skins and weather.
    static constexpr std::string_view OPEN_APPLY_SKIN_PREFIX = "OpenApplySkin ";  // + skin key; int 1
    static constexpr std::string_view FIRST_GAME = "FirstGame";                 // int 1; presence matters
    static constexpr std::string_view CURRENT_WEATHER = "CurrentWeather";       // text, absent empty
    static constexpr std::string_view SELECTED_OPTION_SKIN = "SelectedOptionSkin";  // int, absent 0

    // Free game: slots 1..CURRENT_HEX_INDEX.
    static constexpr std::string_view CURRENT_HEX_INDEX = "CurrentHexIndex";  // int, absent 0; presence matters
    static constexpr std::string_view SLOT_ID_SUFFIX = " ID";                          // text
    static constexpr std::string_view SLOT_POSITION_SUFFIX = " Position";              // Vector3
    static constexpr std::string_view SLOT_HEX_PREFAB_ROTATION_SUFFIX = " HexPrefabRotation";  // Quaternion
    static constexpr std::string_view SLOT_HEX_CURRENT_ANGLE_SUFFIX = " HexCurrentAngle";      // int, absent 0
    static constexpr std::string_view SLOT_QUEST_ID_SUFFIX = " QuestID";                      // text
    // The start tile, beside the slots (it has none: it is laid when the scene starts, not dealt).
    static constexpr std::string_view START_HEX_ID = "StartHexID";                      // text; presence matters
    static constexpr std::string_view START_HEX_CURRENT_ANGLE = "StartHexCurrentAngle";  // int, absent 0
    static constexpr std::string_view REMAINS_NUMBER_HEXES = "RemainsNumberHexes";  // int; presence matters
    static constexpr std::string_view SCORE_IN_FREE_GAME = "ScoreInFreeGame";        // int; presence matters
    // Quests completed and failed in the free game, for its summary when the deck is played out.
    static constexpr std::string_view QUESTS_COMPLETED_IN_FREE_GAME = "QuestsCompletedInFreeGame";  // int, absent 0
    static constexpr std::string_view QUESTS_FAILED_IN_FREE_GAME = "QuestsFailedInFreeGame";        // int, absent 0
    static constexpr std::string_view NUMBER_CARS = "NumberCars";                  // int, absent 0
    static constexpr std::string_view NUMBER_BOATS = "NumberBoats";                // int, absent 0
    static constexpr std::string_view NUMBER_TRAINS = "NumberTrains";              // int, absent 0
    static constexpr std::string_view CAR_NAME_WORD = " Car";
    static constexpr std::string_view BOAT_NAME_WORD = " Boat";
    static constexpr std::string_view TRAIN_NAME_WORD = " Train";
    static constexpr std::string_view WAY_POINTS_SUFFIX = " WayPoints";  // list of Vector3, absent empty

    // Bonuses: "Bonus " + the BonusType's name; int, absent means the designer's usesLeft.
    static constexpr std::string_view BONUS_PREFIX = "Bonus ";
    // Free game: wild bonus tiles left in the game being played; int, absent means a new game's count.
    static constexpr std::string_view BONUS_HEXES_AMOUNT = "BonusHexesAmount";

    // Settings, review prompt, analytics.
    static constexpr std::string_view VOLUME_PREFIX = "Volume";  // + the toggle object's name; int 1 or 0
    static constexpr std::string_view VIBRATE = "Vibrate";      // int 1 or 0; created with 1
    static constexpr std::string_view INTERSTITIAL_ADS = "InterstitialAds";  // int, 0 turns interstitials off; absent on
    // The board screen's switches as the player last set them; int 1 or 0, absent: as the screen builds them.
    static constexpr std::string_view OVERLAY_SWITCH = "OverlaySwitch";
    static constexpr std::string_view MERGE_SWITCH = "MergeSwitch";
    static constexpr std::string_view OPEN_RATE = "OpenRate";    // int 1 or 2; presence matters
    static constexpr std::string_view OPEN_RATE_IOS = "OpenRateIOS";  // int 1

    // A free-game slot key: the slot number in plain decimal (no sign, no leading zeros) + the suffix.
    // A negative slot is a programming error: it is logged and its digits are used without the sign.
    static std::string Slot(int slot, std::string_view suffix);
    static std::string SlotId(int slot) { return Slot(slot, SLOT_ID_SUFFIX); }
    static std::string SlotPosition(int slot) { return Slot(slot, SLOT_POSITION_SUFFIX); }
    static std::string SlotHexPrefabRotation(int slot) { return Slot(slot, SLOT_HEX_PREFAB_ROTATION_SUFFIX); }
    static std::string SlotHexCurrentAngle(int slot) { return Slot(slot, SLOT_HEX_CURRENT_ANGLE_SUFFIX); }
    static std::string SlotQuestId(int slot) { return Slot(slot, SLOT_QUEST_ID_SUFFIX); }

    // A vehicle's name (its number among the vehicles of its kind + the name word) and its route key.
    static std::string VehicleName(int number, std::string_view nameWord);
    static std::string WayPoints(std::string_view vehicleName);

    static std::string Bonus(std::string_view bonusTypeName);
    static std::string OpenApplySkin(std::string_view skinKey);
    static std::string Volume(std::string_view toggleObjectName);
    static std::string AnalyticsEvent(std::string_view prefixKey, std::string_view eventName);
};

}  // namespace hexmoor::persistence
