#pragma once
#include <cstdint>

namespace hexmoor::content {

// Game-wide designer numbers that live on scene components (free-game popup, map screen, victory
// popup) and are read from the content.
struct ContentSettings {
    // Free-game popup: tiles and quests of a new free game.
    int32_t startHexAmountFreeGame = 30;
    int32_t numberQuests = 5;
    // Map screen: deck of the first two missions once the tutorial is over.
    int32_t numberHexesOutsideTutorial = 15;
    int32_t numberQuestsOutsideTutorial = 1;
    // Victory popup: deck of the second mission when reached without the tutorial.
    int32_t startHexAmountLevel2 = 20;
    int32_t numberQuestsInLevel2 = 1;
    // Victory popup: missions whose win unlocks skins 1 and 2 (taken from the skin list).
    int32_t levelIndexOpenAutumn = -1;
    int32_t levelIndexOpenWinter = -1;
};

}  // namespace hexmoor::content
