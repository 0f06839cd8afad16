#pragma once

namespace hexmoor::platform {

// The size of the game's view in pixels (the window's drawable area, or the headless size).
// Screen positions have their origin at the bottom left, y up.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96.0f;
    static inline bool fullScreen = false;
};

}  // namespace hexmoor::platform
