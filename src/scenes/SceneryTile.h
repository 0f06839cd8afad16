#pragma once

namespace hexmoor::platform {
class Transform;
}
namespace hexmoor::board {
class CellOfWorldDataConfig;
}
namespace hexmoor::look {
class TileVisual;
}

namespace hexmoor::scenes {

// A tile of the menus' scenery (the menu's island, the map's landscape): the look of a tile kind,
// with no board cell behind it.
class SceneryTile {
public:
    static look::TileVisual* Create(const board::CellOfWorldDataConfig& kind, platform::Transform* parent);
};

}  // namespace hexmoor::scenes
