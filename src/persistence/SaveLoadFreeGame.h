#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace hexmoor::board {
class HexOfWorld;
}

namespace hexmoor::persistence {

// Saves the free game tile by tile and rebuilds it.
class SaveLoadFreeGame : public platform::Component {
public:
    // Once per restored tile, one physics step apart. The ninth letter is the Cyrillic capital Es.
    static inline platform::Event<board::HexOfWorld*> CheckingСhainNewHexEvent;
    // A restored tile has received its quest.
    static inline platform::Event<board::HexOfWorld*> AddQuestHexInQuestTrackerEvent;
    // Right after that.
    static inline platform::Event<> UpdateQuestScoreEvent;
    static inline platform::Event<board::HexOfWorld*> AssigningFirstAndLastHexesAfterLoadingGameEvent;
};

}  // namespace hexmoor::persistence
