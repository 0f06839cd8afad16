#pragma once

namespace hexmoor::platform {
class GameObject;
class Toggle;
}  // namespace hexmoor::platform

namespace hexmoor::scenes {

// The two switches of the board screen at its bottom left: overlaying tiles by recipe (on at the
// start) and merging long chains into bonus tiles (off at the start); once flipped, each stands as the
// player left it in later games. A switch is clicked by its object's name, "toggleOverlay" or "toggleMerge".
class BoardToggles {
public:
    static constexpr const char* OVERLAY_TOGGLE_NAME = "toggleOverlay";
    static constexpr const char* MERGE_TOGGLE_NAME = "toggleMerge";

    struct Built {
        platform::Toggle* overlay = nullptr;
        platform::Toggle* merge = nullptr;
    };
    static Built Build(platform::GameObject* canvas);
};

}  // namespace hexmoor::scenes
