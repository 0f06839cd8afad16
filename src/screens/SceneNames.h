#pragma once

namespace hexmoor::screens {

// The game's three scenes, as the menus and the loading screen load them.
struct SceneNames {
    static constexpr const char* START = "Start";
    static constexpr const char* MAIN_MENU = "MainMenu";
    static constexpr const char* GAME = "Game";
};

}  // namespace hexmoor::screens
