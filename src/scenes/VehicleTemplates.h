#pragma once
#include <memory>

#include "board/HexSideData.h"
#include "platform/core/Template.h"

namespace hexmoor::scenes {

// The templates of the vehicles: a boat for rivers, a car for roads, a train for rails, each a
// driving component over its low-poly model.
class VehicleTemplates {
public:
    // None for a chain type without vehicles.
    static std::shared_ptr<const platform::Template> For(board::HexSideData::SideType type);
};

}  // namespace hexmoor::scenes
