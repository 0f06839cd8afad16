#pragma once

namespace hexmoor::platform {

// What kind of device the game runs on. The desktop build has a mouse and a keyboard; a touch
// screen counts once the window reports touch devices (or a test says so).
struct RuntimePlatform {
    static inline bool hasMouseAndKeyboard = true;
    static inline bool hasTouchScreen = false;
};

}  // namespace hexmoor::platform
