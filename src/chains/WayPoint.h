#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace hexmoor::chains {

// Marks the point of a tile model through which vehicles pass on that tile: `localPoint` in the
// space of the model it sits on. Every tile model carries one.
class WayPoint : public platform::Component {
public:
    platform::Vector3 localPoint{0.0f};

    platform::Vector3 Position() const { return transform()->TransformPoint(localPoint); }
};

}  // namespace hexmoor::chains
