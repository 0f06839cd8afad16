#pragma once
#include <string>

namespace hexmoor::services {

// The clip names that the sound controller plays at each game moment (designer values of
// SoundsAndMusicController).
struct SoundMoments {
    std::string mainMenuMusic;
    std::string globalMapMusic;
    std::string freeGameMusic;
    std::string swapSound;
    std::string pickupSound;
    std::string placeSound;
    std::string throwSound;
    std::string buttonPressedSound;
    std::string impossibleActionSound;
    std::string winSound;
    std::string loseSound;
    std::string usingBonusSound;
    std::string blockButtonSound;
};

}  // namespace hexmoor::services
