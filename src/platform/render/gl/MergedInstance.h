#pragma once
#include <glm/glm.hpp>

namespace hexmoor::platform {

// One object drawn by the one-draw path: its world matrix, its tint (emission boost, alpha) and the
// material numbers of its slots (MaterialTable), three 8-bit numbers in each of the two floats.
struct MergedInstance {
    glm::mat4 model;
    glm::vec4 tint;
    glm::vec2 slots;
};

}  // namespace hexmoor::platform
