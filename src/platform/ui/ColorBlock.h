#pragma once
#include <glm/glm.hpp>

namespace hexmoor::platform {

// The tints of a selectable's target graphic in each state, and how fast it moves between them.
struct ColorBlock {
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of unscaled time
};

}  // namespace hexmoor::platform
