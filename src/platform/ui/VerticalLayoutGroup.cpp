#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

void VerticalLayoutGroup::LateUpdate() {
    float y = -paddingTop;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        auto* rect = go->GetComponent<RectTransform>();
        if (!go->activeSelf() || !rect) continue;
        const float height = rect->rect().w;
        rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetAnchoredPosition({0.0f, y});
        y -= height + spacing;
    }
}

}  // namespace hexmoor::platform
