#pragma once

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::scenes {

// The mission map page of the menu: a landscape of the game's own tiles seen from above by a camera
// of its own, with the missions as round nodes along a dotted path over it ("mission0",
// "mission1", ...), a back button ("back") and a legend of the node colours.
class GlobalMapPage {
public:
    // World point the landscape is centred on, away from the menu's island.
    static constexpr float kLandscapeX = 600.0f;

    // Builds the page under `canvas` (inactive until the menu opens it) and returns its panel.
    static platform::GameObject* Build(platform::GameObject* canvas, const char* mainMenuKey);
};

}  // namespace hexmoor::scenes
