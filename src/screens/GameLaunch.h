#pragma once
#include <string>

namespace hexmoor::screens {

// The ways into a game from the menu: a new or continued free game, and a mission of the map.
class GameLaunch {
public:
    // As the free-game popup's new game: free style, no mission, a fresh deck of `tiles` with `quests`.
    static void StartFreeGame(int tiles, int quests);
    // As its continue: the deck size then comes from the stored tiles left.
    static void ContinueFreeGame();
    // As a mission's map button followed by the mission popup's start; false for an index that is
    // not a mission (logged).
    static bool StartMission(int missionIndex);
    // As a mission's map button: the deck, the style and the mission's goals, without loading; false
    // for an index that is not a mission (logged).
    static bool SelectMission(int missionIndex, const std::string& missionName, int tiles, int quests);
    static void LoadGameScene();
};

}  // namespace hexmoor::screens
