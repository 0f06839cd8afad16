/*
 * Shared base of visible elements: it finds their rectangle and canvas, combines their colours and
 * answers hit tests from the rectangle.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() {
    // Also covers calls made before Awake, or after the cached component is gone.
    if (!rect_) {
        rect_ = GetComponent<RectTransform>();
        if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
    }
    return rect_.get();
}

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on above it.
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

glm::vec4 Graphic::drawColor() const { return drawColor(CanvasGroup::EffectiveAlpha(gameObject())); }

glm::vec4 Graphic::drawColor(float groupAlpha) const {
    // Multiplied per channel: alphas of 0.8 and 0.5 under a group alpha of 0.5 give 0.2.
    glm::vec4 c = color * tint;
    c.a *= groupAlpha;
    return c;
}

bool Graphic::IsRaycastHit(glm::vec2 screenPoint) { return rectTransform()->ContainsScreenPoint(screenPoint); }

}  // namespace hexmoor::platform
