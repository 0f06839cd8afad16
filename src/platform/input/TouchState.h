#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/input/TouchPhase.h"

namespace hexmoor::platform {

// A snapshot of one touch, as a touch control reads whole.
struct TouchState {
    int touchId = 0;  // 0: no touch
    TouchPhase phase = TouchPhase::None;
    bool isPressed = false;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 startPosition{0.0f};
    double startTime = 0.0;
    float pressure = 0.0f;

    bool isInProgress() const {
        return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary;
    }
};

}  // namespace hexmoor::platform
