#pragma once
#include "automation/FrameHost.h"

namespace hexmoor::platform {
class Window;
}

namespace hexmoor::launch {

// Script frames in the window: fixed 1/60 s steps, drawn as they pass, the player's input included.
class WindowFrameHost : public automation::FrameHost {
public:
    explicit WindowFrameHost(platform::Window& window) : window_(window) {}
    bool Frame() override;
    float frameSeconds() const override { return 1.0f / 60.0f; }
    bool Screenshot(const std::string& path, std::string& why) override;

private:
    platform::Window& window_;
};

}  // namespace hexmoor::launch
