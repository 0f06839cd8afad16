#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chains/GlobalMissionData.h"
#include "chains/MissionData.h"

namespace hexmoor::platform {
class LocalizedText;
}

namespace hexmoor::chains {

// The goal rows both mission popups share: the menu's popup before a mission and the in-game popup
// button. A goal's phrase key is its missionID, and its progress reaches the phrase through tokens of
// the localization facility named after it (a second token, missionID + "_1", for two-chain goals).
class MissionGoalRows {
public:
    using Goals = std::vector<std::shared_ptr<GlobalMissionData>>;
    using Amounts = std::array<int32_t, 3>;

    // Fills row i from goal i with its progress at zero (all `lastAmount` entries are 0 then); rows
    // without a goal are hidden, goals without a row are not shown.
    static void Fill(std::vector<MissionData>& rows, const Goals* goals, const Amounts& lastAmount);
    // The title's phrase key is the mission index in digits.
    static void SetTitle(platform::LocalizedText* title, int32_t missionIndex);
    // " (current/required)", the form every counter takes.
    static std::string Counter(int32_t current, int32_t required);
    // The three counters of a goal of two cities connected through a road.
    static std::string ConnectedCounters(const GlobalMissionData& goal, const Amounts& lastAmount);
    static int32_t Length(const GlobalMissionData& goal, size_t k);
    // Shows or hides a row's frame, text and icon together.
    static void SetRowShown(MissionData& row, bool shown);
    // Points the row's phrase at the goal again.
    static void SetPhrase(MissionData& row, const GlobalMissionData& goal);
};

}  // namespace hexmoor::chains
