#pragma once
#include <string>

namespace hexmoor::platform {

// The engine's names of keys ("w", "space", "escape", "leftShift", "upArrow", "f11", ...) for SDL
// key codes. Kept here so SDL stays inside platform/app.
class KeyNames {
public:
    // "" for keys the game has no name for.
    static std::string FromSdlKeycode(int keycode);
};

}  // namespace hexmoor::platform
