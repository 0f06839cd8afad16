#pragma once
#include <cstdint>
#include <functional>

#include "board/CellOfWorldDataConfig.h"
#include "platform/core/Event.h"

namespace hexmoor::board {

// The part of the tutorial that the board and the chains consult and step: whether it runs, the
// screen it shows, the designer's screen indices at which its steps branch, and the events that ask
// the deck to give a tile again. The tutorial itself (screens/Tutorial, which shows the screens)
// derives from it and makes itself the one Instance() finds, so these folders need not know it.
class TutorialProgress {
public:
    bool isTutorial = false;
    // Index of the screen shown.
    int32_t currentScreen = 0;
    int32_t screenIndexBeforeMistakeInLevel1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_2 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_2 = 0;
    int32_t screenIndexFirstPopupLevel2 = 0;
    // Mission index of the river tutorial.
    int32_t indexFirstLevelWithRiver = 8;

    // A wrong placement: the deck is asked to give the tile again. Mission 0; mission 1 with tiles
    // left and with the deck empty (the tile to hand out); the river mission with tiles left and
    // with the deck empty.
    static inline platform::Event<> AddLastHexInTutorialLevel1Event;
    static inline platform::Event<> AddHexInTutorialLevel2Event;
    static inline platform::Event<CellOfWorldDataConfig*> AddLastHexInTutorialLevel2Event;
    static inline platform::Event<> AddHexInTutorialLevel9Event;
    static inline platform::Event<> AddLastHexInTutorialLevel9Event;
    // A tutorial level was won: the mission popup shows its victory form.
    static inline platform::Event<> OpenPopupGlobalMissionsWhenWinningEvent;

    // Closes the current screen and, while the tutorial runs, shows the next. Without a tutorial
    // there is nothing to show.
    virtual void NextScreen() {}
    // A tutorial level was won: its last screen, the one with the end button, is shown.
    virtual void ShowLevelEndScreen() {}

    // The tutorial; while there is none, an idle progress that never runs.
    static TutorialProgress* Instance() {
        static TutorialProgress idle;
        TutorialProgress* found = locate ? locate() : nullptr;
        return found ? found : &idle;
    }
    // Set by the tutorial when it is made; gives none while there is no tutorial.
    static inline std::function<TutorialProgress*()> locate;

protected:
    virtual ~TutorialProgress() = default;
};

}  // namespace hexmoor::board
