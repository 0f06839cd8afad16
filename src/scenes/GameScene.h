#pragma once

namespace hexmoor::scenes {

// "Game": the board with its camera and light, the start tile inside the border, the tile in hand
// and the next tile, the placement controller, the chains, quests and score, and the interface.
struct GameScene {
    static void Build();
    // Half the side of the square playing area around the start tile, in world units.
    static float boardHalfSize;
};

}  // namespace hexmoor::scenes
