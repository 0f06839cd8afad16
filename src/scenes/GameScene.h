#pragma once
#include <memory>

namespace hexmoor::platform {
class Template;
}

namespace hexmoor::scenes {

// "Game": the board with its camera and light, the start tile inside the border, the tile in hand
// and the next tile, the placement controller, the chains, quests and score, and the interface.
struct GameScene {
    static void Build();
    // The "+N" label a placement's points fly to the score in (its texts are given the points).
    static std::shared_ptr<platform::Template> FlyingPointsLabel();
    // Half the side of the square playing area around the start tile, in world units.
    static float boardHalfSize;
};

}  // namespace hexmoor::scenes
