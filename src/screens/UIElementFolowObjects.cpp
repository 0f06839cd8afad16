#include "screens/UIElementFolowObjects.h"

#include <algorithm>
#include <limits>

#include "board/BuildingCellDetection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::screens {

using platform::Vector3;

void UIElementFolowObjects::SetLookAt(platform::Transform* target) {
    lookAt.Reset(target ? target->gameObject() : nullptr);
}

void UIElementFolowObjects::FollowPlaceButton() {
    platform::Ref<UIElementFolowObjects> self(this);
    board::BuildingCellDetection::collaborators.followPlaceButton = [self](platform::Transform* cell) {
        if (self) self->SetLookAt(cell);
    };
    placeButtonFollower_ = this;
}

void UIElementFolowObjects::OnDestroy() {
    if (placeButtonFollower_ != this) return;
    board::BuildingCellDetection::collaborators.followPlaceButton = nullptr;
    placeButtonFollower_ = nullptr;
}

void UIElementFolowObjects::Start() { FindReferences(); }

void UIElementFolowObjects::FindReferences() {
    if (!cam) cam = platform::Camera::main();
    if (!rect) rect = gameObject()->GetComponent<platform::RectTransform>();
    if (!canvasRect) {
        // The canvas above the element, not one the element itself might carry.
        platform::Transform* parent = transform()->parent();
        auto* canvas = parent ? parent->gameObject()->GetComponentInParent<platform::Canvas>() : nullptr;
        if (canvas) canvasRect = canvas->rectTransform();
    }
}

Vector3 UIElementFolowObjects::GetUnderObjectScreenPosition() const {
    return {boundsMinScreenPoint.x + (boundsMaxScreenPoint.x - boundsMinScreenPoint.x) * 0.5f,
            boundsMinScreenPoint.y - kGapBelow, boundsMinScreenPoint.z};
}

bool UIElementFolowObjects::IsCoveredBy(const platform::Collider* collider, platform::RectTransform* element) {
    if (!collider || !cam) return false;
    const platform::Bounds bounds = collider->bounds();
    boundsMinScreenPoint = cam->WorldToScreenPoint(bounds.min());
    boundsMaxScreenPoint = cam->WorldToScreenPoint(bounds.max());
    if (canvasRect) {
        boundsMinCanvasPoint = canvasRect->ScreenToLocal(glm::vec2(boundsMinScreenPoint));
        boundsMaxCanvasPoint = canvasRect->ScreenToLocal(glm::vec2(boundsMaxScreenPoint));
    } else {
        boundsMinCanvasPoint = glm::vec2(boundsMinScreenPoint);
        boundsMaxCanvasPoint = glm::vec2(boundsMaxScreenPoint);
    }
    gameObjectScreenRect = {boundsMinCanvasPoint, boundsMaxCanvasPoint - boundsMinCanvasPoint};
    if (!element) return false;

    // A tilted camera can project the max corner left of or below the min corner: compare the spans.
    const glm::vec2 objectMin = glm::min(boundsMinCanvasPoint, boundsMaxCanvasPoint);
    const glm::vec2 objectMax = glm::max(boundsMinCanvasPoint, boundsMaxCanvasPoint);
    glm::vec2 elementMin(std::numeric_limits<float>::max()), elementMax(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : element->GetWorldCorners()) {
        const glm::vec2 local = canvasRect ? canvasRect->ScreenToLocal(glm::vec2(corner)) : glm::vec2(corner);
        elementMin = glm::min(elementMin, local);
        elementMax = glm::max(elementMax, local);
    }
    return elementMin.x <= objectMax.x && elementMax.x >= objectMin.x && elementMin.y <= objectMax.y &&
           elementMax.y >= objectMin.y;
}

void UIElementFolowObjects::LateUpdate() {
    if (!lookAt) return;
    FindReferences();
    if (!cam) return;

    platform::Transform* target = lookAt->transform();
    auto* collider = lookAt->GetComponent<platform::Collider>();
    if (!collider) collider = lookAt->GetComponentInChildren<platform::Collider>();

    Vector3 screenPoint;
    if (collider) {
        IsCoveredBy(collider, rect);
        screenPoint = GetUnderObjectScreenPosition();
    } else {
        screenPoint = cam->WorldToScreenPoint(target->position() + offset);
    }
    // Behind the camera the projection mirrors: keep the element where it was.
    if (screenPoint.z <= 0.0f) return;
    MoveTo(screenPoint);
}

void UIElementFolowObjects::MoveTo(const Vector3& screenPoint) {
    Vector3 goal = screenPoint;
    if (rect && canvasRect) {
        // Rectangles are in screen pixels, so a scaled canvas needs no conversion here.
        const Vector3 current = transform()->position();
        const glm::vec4 own = rect->screenRect();
        const glm::vec4 area = canvasRect->screenRect();
        const glm::vec2 fromPivot = glm::vec2(own.x, own.y) - glm::vec2(current);
        for (int axis = 0; axis < 2; ++axis) {
            const float low = area[axis] - fromPivot[axis];
            const float high = area[axis] + area[axis + 2] - own[axis + 2] - fromPivot[axis];
            // An element larger than the canvas keeps its bottom-left corner on the canvas.
            goal[axis] = std::max(low, std::min(goal[axis], high));
        }
    }
    if (goal != transform()->position()) transform()->SetPosition(goal);
}

}  // namespace hexmoor::screens
