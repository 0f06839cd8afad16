/*
 * Creates the zone's outline on the first enable; the flag stops later enables adding another.
 */
#include "board/HexZoneToBuild.h"

#include "look/TileMeshFactory.h"
#include "platform/core/GameObject.h"

namespace hexmoor::board {

void HexZoneToBuild::OnEnable() {
    if (outlined_) return;
    outlined_ = true;
    look::TileMeshFactory::CreatePlaceZoneOutline(transform());
}

}  // namespace hexmoor::board
