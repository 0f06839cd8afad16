/*
 * Saves the preferences on pause and on quit; the call that reports resuming does nothing.
 */
#include "platform/prefs/PrefsFlushOnPause.h"

#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::platform {

void PrefsFlushOnPause::OnApplicationPause(bool paused) {
    if (paused) PlayerPrefs::Save();
}

void PrefsFlushOnPause::OnApplicationQuit() { PlayerPrefs::Save(); }

}  // namespace hexmoor::platform
