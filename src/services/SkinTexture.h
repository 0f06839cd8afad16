#pragma once
#include <string>

#include "platform/math/Rotation.h"

namespace hexmoor::services {

// A texture generated in code from two colours: the ground colour and the colour of its detail
// (grass blades, stubble, leaves), mixed with noise of the given strength.
struct SkinTexture {
    std::string name;
    platform::Vector4 color{1, 1, 1, 1};
    platform::Vector4 accentColor{1, 1, 1, 1};
    float noise = 0.2f;
};

}  // namespace hexmoor::services
