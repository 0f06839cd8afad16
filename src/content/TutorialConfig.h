#pragma once
#include <cstdint>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "chains/QuestHexDataConfig.h"
#include "platform/core/Asset.h"
#include "platform/core/Ref.h"
#include "content/TutorialScreenData.h"

namespace hexmoor::content {

// The designer values of the tutorial: its screens in order and the screen indices at which the
// game's tutorial steps branch.
class TutorialConfig : public platform::Asset {
public:
    int32_t screenIndexBeforeMistakeInLevel1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel2_2 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_1 = 0;
    int32_t screenIndexBeforeMistakeInLevel9_2 = 0;
    int32_t screenIndexFirstPopupLevel2 = 0;
    int32_t indexFirstLevelWithRiver = 8;
    // The quest put first into the second mission's deck.
    platform::Ref<chains::QuestHexDataConfig> questTutorial;
    // The tile handed out in the second mission when the deck is empty, and by the replace bonus there.
    platform::Ref<board::CellOfWorldDataConfig> hexToReplaceBonusButton;
    std::vector<TutorialScreenData> screens;
};

}  // namespace hexmoor::content
