#pragma once
#include "platform/core/Component.h"

namespace hexmoor::platform {

// Flushes the preferences store to disk when the game loses focus or quits, so even a power cut
// right after that loses nothing the player did.
class PrefsFlushOnPause : public Component {
public:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace hexmoor::platform
