#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

// Shows which map buttons are open: missions below the stored "LevelsUnlocked" (default 1) are open
// and clickable, the newest of them is the current one, the rest are closed.
class LevelSelector : public platform::Component {
public:
    // Each carries a UIButtonMission.
    std::vector<platform::Ref<platform::Button>> levelButtons;
    // Sprite names; a closed or open button shows one of its list picked at random.
    std::vector<std::string> closedLevel;
    std::vector<std::string> openLevel;
    std::string currentLevel;
    int32_t levelsUnlocked = 1;

    void Start() override;
};

}  // namespace hexmoor::screens
