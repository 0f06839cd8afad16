#pragma once
#include <string>

namespace hexmoor::platform {

class Camera;

// Small scenes made of the engine's own pieces: the window smoke test and the render benchmark use
// them, and they show off the tile look without the game.
class DemoScene {
public:
    // A camera, sun and sky light looking at the board's origin from the game's usual angle.
    static Camera* BuildCameraAndLights(float distance = 7.0f);
    // A little landscape with every side kind, free places, a quest badge, the unconfirmed tile
    // lifted, the season's weather and a title on the interface. Season: "Summer", "Autumn", "Winter".
    static void BuildShowcase(const std::string& season = "Summer");
    // A roughly round board of `tiles` tiles with mixed kinds (a spiral out from the origin), and a
    // camera that sees all of it. Returns the camera.
    static Camera* BuildBoard(int tiles);
};

}  // namespace hexmoor::platform
