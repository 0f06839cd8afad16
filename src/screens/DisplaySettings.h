#pragma once

namespace hexmoor::screens {

// The window mode the player chose on the settings page, kept in the preferences store under
// "FullScreen" (1 full screen, 0 or absent a window).
class DisplaySettings {
public:
    static constexpr const char* FULL_SCREEN_KEY = "FullScreen";

    static bool fullScreen();
    // Stores the choice and asks the window for it.
    static void SetFullScreen(bool on);
    // Asks the window for the stored choice (at start-up).
    static void Apply();
};

}  // namespace hexmoor::screens
