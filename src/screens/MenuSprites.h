#pragma once

namespace hexmoor::screens {

// The pictures of the menus and popups, painted in code: the map's mission nodes ("mapNodeOpen",
// "mapNodeCurrent", "mapNodeClosed") and the goal icons of the content ("goal_city", "goal_forest",
// "goal_road", "goal_river", "goal_rails", "goal_score", "goal_quest", the reached "goal_done", and the
// defaults by goal kind).
class MenuSprites {
public:
    // Registers them with the renderer's painted textures (once per process is enough; again is harmless).
    static void Register();
};

}  // namespace hexmoor::screens
