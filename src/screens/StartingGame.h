#pragma once
#include "platform/core/Component.h"

namespace hexmoor::screens {

// In the start scene: goes on to the main menu once the start scene runs, unless the save file is
// bringing the player back to the scene they were last in.
class StartingGame : public platform::Component {
public:
    void Start() override;
};

}  // namespace hexmoor::screens
