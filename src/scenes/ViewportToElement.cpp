#include "scenes/ViewportToElement.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::scenes {

using namespace platform;

void ViewportToElement::LateUpdate() {
    auto* camera = GetComponent<Camera>();
    if (!camera || !element || Screen::width <= 0 || Screen::height <= 0) return;
    // The picture is drawn only while its panel is shown, and follows the panel only then.
    const bool shown = element->gameObject()->activeInHierarchy();
    camera->SetEnabled(shown);
    if (!shown) return;
    const glm::vec4 r = element->screenRect();
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    camera->rect = {r.x / w, r.y / h, r.z / w, r.w / h};
}

}  // namespace hexmoor::scenes
