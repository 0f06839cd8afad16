#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/AssetSingleton.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameStyle.h"
#include "board/HexSkin.h"
#include "chains/GlobalMissionConfig.h"
#include "chains/GlobalMissionData.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

// The game configuration and its run-time record. Changes last until the process ends; nothing of it
// is stored (progress is kept in the preferences store and the save files).
class GameSettings : public AssetSingleton<GameSettings> {
public:
    using MissionGoals = std::vector<std::shared_ptr<chains::GlobalMissionData>>;
    using MissionConfigs = std::vector<platform::Ref<chains::GlobalMissionConfig>>;

    GameStyle currentGameMode = GameStyle::FreeMode;
    HexSkin hexesSkin = HexSkin::Standart;
    std::string globalMissionName;
    // The goals of the current mission (copies of its configurations); none at all in free play.
    std::optional<MissionGoals> globalMissionData = MissionGoals{};
    int32_t currentMissionIndex = -1;
    // Designer data: outer index is the mission index, inner list the goals of that mission.
    std::vector<MissionConfigs> allGlobalMapMissions;
    std::vector<platform::Ref<CellOfWorldDataConfig>> freeModeHexes;
    std::vector<int32_t> levelsWithTutorial;

    void Init() { globalMissionData.emplace(); }

    // Moves to the next mission when there is one (else stays) and loads its goals.
    void SelectNextMission();
    // Loads the goals of the mission at currentMissionIndex (an index outside the list loads none).
    void LoadCurrentMissionGoals();

    bool isLevelWithTutorial(int32_t missionIndex) const;
    // Whether a free game is being played (false without settings).
    static bool isFreeModeNow();
};

}  // namespace hexmoor::board
