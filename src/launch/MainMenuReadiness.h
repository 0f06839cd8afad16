#pragma once
#include <string>

namespace hexmoor::launch {

// Whether the main menu takes the player's input now: its scene is active and fully built, no scene
// load or loading screen is under way, and a click on its missions button (open to every player) would reach it. The start
// is timed up to the first frame this holds (--quit-at-menu).
class MainMenuReadiness {
public:
    static bool Interactive();
    // The scene the start settled on instead of the main menu (the game in play it resumed), or ""
    // while it is still on its way or on the menu: only the player leaves that scene for the menu.
    static std::string SettledElsewhere();
};

}  // namespace hexmoor::launch
