/*
 * Defines the kinds of mission goal and converts them to and from their names at compile time or
 * run time.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace hexmoor::chains {

// The kind of one goal of a map mission.
enum class GlobalMissionType : int32_t {
    BuildChain = 0,
    CompliteQuests = 1,
    ScorePoints = 2,
};

constexpr std::string_view GlobalMissionTypeName(GlobalMissionType type) {
    switch (type) {
        case GlobalMissionType::BuildChain: return "BuildChain";
        case GlobalMissionType::CompliteQuests: return "CompliteQuests";
        case GlobalMissionType::ScorePoints: return "ScorePoints";
    }
    return "Unknown";
}

// Matches exactly, including case and the spelling "CompliteQuests"; other text gives nullopt. A
// new kind must join this list as well as the switch above.
constexpr std::optional<GlobalMissionType> GlobalMissionTypeFromName(std::string_view name) {
    for (auto t : {GlobalMissionType::BuildChain, GlobalMissionType::CompliteQuests, GlobalMissionType::ScorePoints})
        if (GlobalMissionTypeName(t) == name) return t;
    return std::nullopt;
}

}  // namespace hexmoor::chains
