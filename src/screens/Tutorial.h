#pragma once
#include <cstdint>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace hexmoor::screens {

// The tutorial of the first missions: instruction screens shown one at a time. Only the state the
// game's tutorial steps consult and the step to the next screen live here so far.
class Tutorial : public board::Singleton<Tutorial> {
public:
    bool isTutorial = false;
    // Index into `screens` of the screen shown.
    int32_t currentScreen = 0;
    int32_t screenIndexBeforeMistakeInLevel1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_2 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_2 = 0;
    int32_t screenIndexFirstPopupLevel2 = 0;
    // Mission index of the river tutorial.
    int32_t indexFirstLevelWithRiver = 8;
    platform::Ref<platform::GameObject> blockBonusButtonPanel;
    platform::Ref<platform::GameObject> blockTopButtons;
    platform::Ref<platform::GameObject> bonusButtonsImages;
    std::vector<platform::Ref<platform::GameObject>> screens;

    // A wrong placement: the deck is asked to give the tile again. Mission 0; mission 1 with tiles
    // left and with the deck empty (the tile to hand out); the river mission with tiles left and
    // with the deck empty.
    static inline platform::Event<> AddLastHexInTutorialLevel1Event;
    static inline platform::Event<> AddHexInTutorialLevel2Event;
    static inline platform::Event<board::CellOfWorldDataConfig*> AddLastHexInTutorialLevel2Event;
    static inline platform::Event<> AddHexInTutorialLevel9Event;
    static inline platform::Event<> AddLastHexInTutorialLevel9Event;

    // Hides the screen shown, if the index is one.
    void CloseCurrent();
    // Closes the current screen and, while the tutorial runs, shows the next (ending the tutorial
    // after the last).
    void NextScreen();
    // Ends the tutorial and stores how far it went.
    void EndTutorial();
};

}  // namespace hexmoor::screens
