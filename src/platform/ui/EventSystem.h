#pragma once
#include <map>
#include <vector>

#include "platform/input/PointerInput.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace hexmoor::platform {

// Turns pointer input (mouse buttons and touches) into pointer events on interface elements:
// enter and exit as the element under a pointer changes, down on the topmost element that is a ray
// target (handlers are looked for from there upwards), up on the object that took the down, click
// when the up lands on that same object, and drag begin, drag and end once a pressed pointer moved
// pixelDragThreshold pixels.
class EventSystem {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    // Whether the pointer used last (mouse or touch) is over an element that stops pointer rays.
    // Inside a pointer event, that event's position counts. A touch counts until the frame after
    // it lifts.
    bool IsPointerOverGameObject() const;
    // The same for one pointer: -1 the mouse, a touch's touchId otherwise.
    bool IsPointerOverGameObject(int pointerId) const;
    // Elements under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition) const;
    // The state of a pointer, none when it is not known (a touch that is not down).
    const PointerEventData* pointer(int pointerId) const;

    // Called by the interface system.
    void Process(const PointerInput& input);
    void UpdateHover();
    void Reset();

private:
    PointerEventData& Data(const PointerInput& input);
    void Move(PointerEventData& data, glm::vec2 to);
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void Press(PointerEventData& data);
    void Release(PointerEventData& data, bool allowClick);
    void Drag(PointerEventData& data);
    bool OverAt(glm::vec2 position) const;

    std::map<int, PointerEventData> pointers_;
    const PointerInput* dispatching_ = nullptr;
};

}  // namespace hexmoor::platform
