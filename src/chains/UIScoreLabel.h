#pragma once
#include <string>

#include "platform/core/Component.h"

namespace hexmoor::chains {

// A text of the score panel with its fade: the total, and the flying "+N" label.
class UIScoreLabel : public platform::Component {
public:
    std::string text;
    // Opacity of the label and everything under it (1 opaque, 0 transparent).
    float alpha = 1.0f;
};

}  // namespace hexmoor::chains
