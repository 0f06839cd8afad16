#pragma once

namespace hexmoor::scenes {

// "MainMenu": a slowly turning little landscape behind the title, free play and the mission list.
struct MainMenuScene {
    static void Build();
};

}  // namespace hexmoor::scenes
