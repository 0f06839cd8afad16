#pragma once
#include "platform/core/Component.h"

namespace hexmoor::platform {

// Stacks the active children of an element from its top edge downwards, each at its own height,
// with a gap between them (a list that grows as entries are added).
class VerticalLayoutGroup : public Component {
public:
    float spacing = 8.0f;
    float paddingTop = 0.0f;
    void LateUpdate() override;
};

}  // namespace hexmoor::platform
