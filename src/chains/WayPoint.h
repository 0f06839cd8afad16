#pragma once
#include "platform/core/Component.h"

namespace hexmoor::chains {

// Marks the point of a tile model through which vehicles pass on that tile (its object's world
// position). Every tile model carries one on a child object.
class WayPoint : public platform::Component {};

}  // namespace hexmoor::chains
