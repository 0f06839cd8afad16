/*
 * Raises, 0.2 seconds after Start, the event that SoundsAndMusicController answers by choosing the
 * scene's music.
 */
#include "services/sound/StartPlayBackgroundMusic.h"

namespace hexmoor::services {

void StartPlayBackgroundMusic::Start() { StartRoutine(cr_play()); }

platform::Routine StartPlayBackgroundMusic::cr_play() {
    co_await platform::WaitSeconds{DELAY_SECONDS};
    PlayBackgroundMusicEvent.Invoke();
}

}  // namespace hexmoor::services
