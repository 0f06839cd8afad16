#pragma once

namespace hexmoor::launch {

// Whether the main menu takes the player's input now: its scene is active and fully built, no scene
// load or loading screen is under way, and a click on its missions button (open to every player) would reach it. The start
// is timed up to the first frame this holds (--quit-at-menu).
class MainMenuReadiness {
public:
    static bool Interactive();
};

}  // namespace hexmoor::launch
