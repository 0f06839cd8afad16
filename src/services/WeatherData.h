#pragma once
#include <string>

#include "platform/math/Rotation.h"

namespace hexmoor::services {

// The weather of a skin: the board-wide effect ("Rain", "Snow" or empty for none) and the look of the
// particles a placed tile shows when its kind has weather effects.
struct WeatherData {
    std::string sceneEffect;
    platform::Vector4 particleColor{1, 1, 1, 1};
    float particleRate = 4.0f;      // per second
    float particleSize = 0.05f;     // world units
    float particleSpeed = 0.3f;     // world units per second
    float particleLifetime = 2.0f;  // seconds
};

}  // namespace hexmoor::services
