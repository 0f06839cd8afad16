#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/app/InputSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/RaycastResult.h"

namespace hexmoor::platform {

// The state of one pointer (a mouse button or a touch) as handlers see it.
class PointerEventData {
public:
    int pointerId = -1;
    bool isTouch = false;
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom left
    glm::vec2 delta{0.0f};          // since the previous event of this pointer
    glm::vec2 pressPosition{0.0f};  // where the current press began
    double clickTime = 0.0;
    int clickCount = 0;
    bool pressed = false;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the element the pointer is over
    Ref<GameObject> pointerPress;     // the object that took the press (receives up and click)
    Ref<GameObject> rawPointerPress;  // the element under the press, handler or not
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;      // the object that receives drag events
    std::vector<Ref<GameObject>> hovered;

    bool IsPointerMoving() const { return delta != glm::vec2(0.0f); }
};

}  // namespace hexmoor::platform
