#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

// The main menu: free play and the missions that are open.
class MainMenuController : public platform::Component {
public:
    platform::Ref<platform::Button> freeGame;
    std::vector<platform::Ref<platform::Button>> missions;  // by mission index

    void Awake() override;
    void OnDestroy() override;
    // Missions with an index below the stored "LevelsUnlocked" (default 1) are open.
    void RefreshMissions();

private:
    void OnFreeGame();
    std::vector<uint64_t> missionTokens_;
};

}  // namespace hexmoor::screens
