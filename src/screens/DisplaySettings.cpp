/*
 * Reads and writes the stored window mode and passes it on to the screen.
 */
#include "screens/DisplaySettings.h"

#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::screens {

using platform::PlayerPrefs;

bool DisplaySettings::fullScreen() { return PlayerPrefs::GetInt(FULL_SCREEN_KEY, 0) == 1; }

void DisplaySettings::SetFullScreen(bool on) {
    PlayerPrefs::SetInt(FULL_SCREEN_KEY, on ? 1 : 0);
    platform::Screen::RequestFullScreen(on);
}

void DisplaySettings::Apply() {
    // With nothing stored the window is left as it is, not forced out of full screen.
    if (PlayerPrefs::HasKey(FULL_SCREEN_KEY)) platform::Screen::RequestFullScreen(fullScreen());
}

}  // namespace hexmoor::screens
