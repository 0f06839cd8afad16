#pragma once

namespace hexmoor::scenes {

// The first scene: the start-up component, the input manager, the loading screen (all three survive
// scene loads or live once) and the component that goes on to the main menu.
struct StartScene {
    static void Build();
};

}  // namespace hexmoor::scenes
