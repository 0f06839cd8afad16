#pragma once
#include <functional>

namespace hexmoor::platform {

// The size of the game's view in pixels (the window's drawable area, or the headless size).
// Screen positions have their origin at the bottom left, y up.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;

    // Asks for full screen or a window. The window installs `fullScreenRequest` while it is open;
    // without a window (headless) only the flag changes.
    static void RequestFullScreen(bool on) {
        if (fullScreenRequest) fullScreenRequest(on);
        else fullScreen = on;
    }
    static inline std::function<void(bool)> fullScreenRequest;
};

}  // namespace hexmoor::platform
