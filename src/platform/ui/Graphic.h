#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/UiDrawList.h"

namespace hexmoor::platform {

class Canvas;
class RectTransform;

// A visible interface element: a colour, a tint set by transitions (button states, toggle marks),
// and whether pointer rays stop on it.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Multiplies the colour; set by selectables and toggles, not by designers.
    glm::vec4 tint{1.0f};

    RectTransform* rectTransform();
    // The nearest enabled canvas above (or on) the element; none when it is not under a canvas.
    Canvas* canvas() const;
    // Colour with tint and the alpha of the canvas groups above.
    glm::vec4 drawColor() const;

    // Adds this element's draw items.
    virtual void Populate(UiDrawList& list) = 0;
    // Whether the screen point lies on the element.
    virtual bool IsRaycastHit(glm::vec2 screenPoint);

    void Awake() override;
};

}  // namespace hexmoor::platform
