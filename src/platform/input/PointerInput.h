#pragma once
#include <glm/glm.hpp>

#include "platform/app/InputSink.h"

namespace hexmoor::platform {

// One pointer change as the interface's event system consumes it, after the devices applied it.
struct PointerInput {
    enum class Type { Down, Up, Move, Cancel };
    static constexpr int kMouseLeftId = -1;
    static constexpr int kMouseRightId = -2;
    static constexpr int kMouseMiddleId = -3;

    Type type = Type::Move;
    // Mouse buttons -1 (left), -2 (right), -3 (middle); moves of the mouse use -1. Touches use their
    // touchId (1, 2, ...), unique for each contact.
    int pointerId = kMouseLeftId;
    bool isTouch = false;
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.0f};
    double time = 0.0;
};

}  // namespace hexmoor::platform
