#pragma once
namespace hexmoor::look {

// The quest icons, one per side kind ("quest_forest", "quest_city", ...): a disc of the kind's colour
// with a white glyph of it, painted in code. Shown on the quest badge of a tile and in the task panel.
class QuestIcons {
public:
    // Registers them once with the engine's texture library; later calls do nothing.
    static void Register();
};

}  // namespace hexmoor::look
