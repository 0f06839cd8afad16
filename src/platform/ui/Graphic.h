#pragma once
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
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
    glm::vec4 drawColor(float groupAlpha) const;

    // Adds this element's draw items; groupAlpha is the combined alpha of the groups above.
    virtual void Populate(UiDrawList& list, float groupAlpha) = 0;
    // Whether the screen point lies on the element.
    virtual bool IsRaycastHit(glm::vec2 screenPoint);

    void Awake() override;

private:
    Ref<RectTransform> rect_;
};

}  // namespace hexmoor::platform
