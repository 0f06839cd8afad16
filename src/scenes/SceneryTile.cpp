/*
 * Turns the six side types of a tile kind into the names TileVisual builds from, and returns the
 * tile made under the given parent.
 */
#include "scenes/SceneryTile.h"

#include <string>

#include "board/CellOfWorldDataConfig.h"
#include "board/HexSideData.h"
#include "look/TileVisual.h"

namespace hexmoor::scenes {

look::TileVisual* SceneryTile::Create(const board::CellOfWorldDataConfig& kind, platform::Transform* parent) {
    look::TileVisual::SideKinds kinds;
    for (int s = 0; s < 6; ++s) {
        const auto* side = kind.data.GetSideData(static_cast<board::Side>(s));
        // A side without data becomes "Nothing", so all six entries are filled.
        kinds[static_cast<size_t>(s)] = side ? std::string(board::HexSideData::TypeName(side->type)) : "Nothing";
    }
    return look::TileVisual::Create(kinds, parent);
}

}  // namespace hexmoor::scenes
