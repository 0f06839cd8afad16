#pragma once
#include <string>

namespace hexmoor::automation {

// Where a script's frames run: headless (fixed 1/60 s frames) or in the window (drawn as they pass).
class FrameHost {
public:
    virtual ~FrameHost() = default;
    // Advances one frame; false once the window was closed.
    virtual bool Frame() = 0;
    virtual float frameSeconds() const = 0;
    // Saves the last drawn frame as PNG; false (with a reason) where nothing is drawn.
    virtual bool Screenshot(const std::string& path, std::string& why) = 0;
};

// Frames without a window.
class HeadlessFrameHost : public FrameHost {
public:
    bool Frame() override;
    float frameSeconds() const override { return 1.0f / 60.0f; }
    bool Screenshot(const std::string& path, std::string& why) override {
        why = "screenshots need the window (run without --headless)";
        return false;
    }
};

}  // namespace hexmoor::automation
