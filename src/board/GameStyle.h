/*
 * Defines the two game styles and their names; any value except GlobalMapMission is named
 * FreeMode.
 */
#pragma once
#include <cstdint>

namespace hexmoor::board {

enum class GameStyle : int32_t { GlobalMapMission = 0, FreeMode = 1 };

inline const char* GameStyleName(GameStyle style) {
    return style == GameStyle::GlobalMapMission ? "GlobalMapMission" : "FreeMode";
}

}  // namespace hexmoor::board
