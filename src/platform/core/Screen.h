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

    // A notch simulated at the top of the view (pixels), so that the layout can be seen keeping
    // clear of one on the desktop; 0 = none.
    static inline int simulatedNotch = 0;
    struct Area {
        float x, y, width, height;
    };
    // The part of the view clear of notches and rounded corners: on the desktop the whole view,
    // less a simulated notch.
    static Area safeArea() {
        const float notch = simulatedNotch < 0 ? 0.0f : static_cast<float>(simulatedNotch < height ? simulatedNotch : height);
        return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height) - notch};
    }
};

}  // namespace hexmoor::platform
