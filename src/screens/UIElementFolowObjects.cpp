#include "screens/UIElementFolowObjects.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "board/BuildingCellDetection.h"
#include "board/HexCellIndex.h"
#include "board/HexOfWorld.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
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
    avoidFreePlaces = true;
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

platform::Matrix4 UIElementFolowObjects::ProjectBounds(const platform::Collider& collider) {
    const platform::Bounds bounds = collider.bounds();
    boundsMinScreenPoint = cam->WorldToScreenPoint(bounds.min());
    boundsMaxScreenPoint = cam->WorldToScreenPoint(bounds.max());
    const platform::Matrix4 toCanvas = canvasRect ? canvasRect->ScreenToLocalMatrix() : platform::Matrix4(1.0f);
    boundsMinCanvasPoint = glm::vec2(toCanvas * glm::vec4(glm::vec2(boundsMinScreenPoint), 0.0f, 1.0f));
    boundsMaxCanvasPoint = glm::vec2(toCanvas * glm::vec4(glm::vec2(boundsMaxScreenPoint), 0.0f, 1.0f));
    gameObjectScreenRect = {boundsMinCanvasPoint, boundsMaxCanvasPoint - boundsMinCanvasPoint};
    return toCanvas;
}

bool UIElementFolowObjects::IsCoveredBy(const platform::Collider* collider, platform::RectTransform* element) {
    if (!collider || !cam) return false;
    const platform::Matrix4 toCanvas = ProjectBounds(*collider);
    if (!element) return false;

    // A tilted camera can project the max corner left of or below the min corner: compare the spans.
    const glm::vec2 objectMin = glm::min(boundsMinCanvasPoint, boundsMaxCanvasPoint);
    const glm::vec2 objectMax = glm::max(boundsMinCanvasPoint, boundsMaxCanvasPoint);
    glm::vec2 elementMin(std::numeric_limits<float>::max()), elementMax(std::numeric_limits<float>::lowest());
    for (const Vector3& corner : element->GetWorldCorners()) {
        const glm::vec2 local(toCanvas * glm::vec4(glm::vec2(corner), 0.0f, 1.0f));
        elementMin = glm::min(elementMin, local);
        elementMax = glm::max(elementMax, local);
    }
    return elementMin.x <= objectMax.x && elementMax.x >= objectMin.x && elementMin.y <= objectMax.y &&
           elementMax.y >= objectMin.y;
}

void UIElementFolowObjects::ReadInputs(Inputs& into) const {
    into.target = lookAt->transform()->localToWorldMatrix();
    into.view = cam->projectionMatrix() * cam->worldToCameraMatrix();
    into.screen = {platform::Screen::width, platform::Screen::height};
    into.own = transform()->position();
    into.ownLayout = rect ? glm::vec4(rect->sizeDelta(), rect->pivot()) : glm::vec4(0.0f);
    into.avoided.clear();
    into.laidAround = 0;
    if (!avoidFreePlaces) return;
    if (const auto* cell = followed_.cell.get())
        for (board::Side side : board::kAllSides)
            if (cell->GetNeightbourInWorld(side)) into.laidAround |= 1u << static_cast<unsigned>(side);
    for (const auto& element : avoidElements) {
        const bool shown = element && element->gameObject()->activeInHierarchy();
        into.avoided.push_back(shown ? glm::vec4(glm::vec2(element->transform()->position()), element->sizeDelta())
                                     : glm::vec4(0.0f));
    }
}

void UIElementFolowObjects::LateUpdate() {
    platform::GameObject* target = lookAt.get();
    if (!target) return;
    FindReferences();
    if (!cam) return;
    // Looked up when the target changes, and again while it has no collider (one may come).
    if (target != followed_.object.get() || !followed_.collider) {
        followed_.object = target;
        followed_.cell = target->GetComponent<board::HexOfWorld>();
        auto* collider = target->GetComponent<platform::Collider>();
        followed_.collider = collider ? collider : target->GetComponentInChildren<platform::Collider>();
    }
    ReadInputs(inputs_);
    if (placed_ && inputs_ == placedFrom_) return;
    Place();
    // After the move the element's own place is part of what it read; the rest is as it was read,
    // the widgets it keeps clear of lying outside it.
    placedFrom_ = inputs_;
    placedFrom_.own = transform()->position();
    placed_ = true;
}

const UIElementFolowObjects::WidgetRects& UIElementFolowObjects::Rects() {
    WidgetRects& r = rects_;
    if (r.valid && r.screen == inputs_.screen && r.ownLayout == inputs_.ownLayout && r.avoidedFrom == inputs_.avoided)
        return r;
    r.screen = inputs_.screen;
    r.ownLayout = inputs_.ownLayout;
    r.avoidedFrom = inputs_.avoided;
    r.valid = true;
    const glm::vec4 own = rect ? rect->screenRect() : glm::vec4(0.0f);
    r.size = {own.z, own.w};
    r.fromPivot = glm::vec2(own.x, own.y) - glm::vec2(transform()->position());
    r.area = canvasRect ? canvasRect->screenRect() : glm::vec4(0.0f);
    r.avoided.clear();
    for (const auto& element : avoidElements)
        if (element && element->gameObject()->activeInHierarchy()) r.avoided.push_back(element->screenRect());
    return r;
}

void UIElementFolowObjects::Place() {
    platform::Transform* target = lookAt->transform();
    const platform::Collider* collider = followed_.collider.get();
    Vector3 screenPoint;
    if (collider) {
        ProjectBounds(*collider);
        screenPoint = GetUnderObjectScreenPosition();
        if (avoidFreePlaces && screenPoint.z > 0.0f) screenPoint = ClearOfFreePlaces(*collider, screenPoint);
    } else {
        screenPoint = cam->WorldToScreenPoint(target->position() + offset);
    }
    // Behind the camera the projection mirrors: keep the element where it was.
    if (screenPoint.z <= 0.0f) return;
    MoveTo(screenPoint);
}

UIElementFolowObjects::ScreenBox UIElementFolowObjects::Project(const platform::Camera& cam, const Vector3& a,
                                                                 const Vector3& b) {
    const glm::vec2 p = glm::vec2(cam.WorldToScreenPoint(a));
    const glm::vec2 q = glm::vec2(cam.WorldToScreenPoint(b));
    return {glm::min(p, q), glm::max(p, q)};
}


Vector3 UIElementFolowObjects::ClearOfFreePlaces(const platform::Collider& collider, const Vector3& fallback) {
    const board::HexOfWorld* cell = followed_.cell.get();
    if (!cell || !rect || !canvasRect || !cam) return fallback;
    const platform::Bounds bounds = collider.bounds();
    const ScreenBox tile = Project(*cam, bounds.min(), bounds.max());
    // Hard: the tile, its laid neighbours and the other widgets. Soft: the free places round it,
    // given up before the button moves a ring away from the tile it confirms. Beyond a laid neighbour:
    // where a button a ring out would read as that tile's. Kept between frames: no allocation while
    // the view moves.
    std::vector<ScreenBox>& hard = boxes_.hard;
    std::vector<ScreenBox>& soft = boxes_.soft;
    std::vector<ScreenBox>& beyondLaid = boxes_.beyondLaid;
    hard.assign(1, tile);
    soft.clear();
    beyondLaid.clear();
    const Vector3 centre = cell->transform()->position();
    const glm::vec2 tileSize = tile.max - tile.min;
    for (board::Side side : board::kAllSides) {
        const Vector3 offset = cell->SpawnPointPosition(side) - centre;
        // The bounds of a hex reach past its slanted sides: the place is the box's middle.
        ScreenBox place = Project(*cam, bounds.min() + offset, bounds.max() + offset);
        const glm::vec2 inset = (place.max - place.min) * kPlaceInset;
        place = {place.min + inset, place.max - inset};
        // By place: the waiting tile is not a board cell yet, so it has no neighbours of its own.
        const board::HexOfWorld* laid = board::HexCellIndex::Get().CellAt(cell->SpawnPointPosition(side));
        if (laid && laid != cell) {
            // A button over a laid tile hides it and takes the drop meant for it.
            hard.push_back(place);
            beyondLaid.push_back({place.min - tileSize * kLaidNeighbourHalo, place.max + tileSize * kLaidNeighbourHalo});
        } else {
            soft.push_back(place);
        }
    }
    const WidgetRects& rects = Rects();
    // Kept a few pixels off, not touching.
    for (const glm::vec4& r : rects.avoided)
        hard.push_back({{r.x - kElementGap, r.y - kElementGap}, {r.x + r.z + kElementGap, r.y + r.w + kElementGap}});

    const glm::vec4 area = rects.area;
    const glm::vec2 size = rects.size;
    const glm::vec2 fromPivot = rects.fromPivot;
    const float mid = (tile.min.x + tile.max.x) * 0.5f;
    const float midY = (tile.min.y + tile.max.y) * 0.5f;
    // Bottom-left corners of the candidate places, nearest first: beside the tile clear of every
    // place, a ring out clear of every place, then beside the tile over free places only.
    struct Candidate {
        glm::vec2 corner;
        bool ringOut, clearOfFreePlaces;
    };
    std::array<Candidate, 12> candidates;
    size_t made = 0;
    for (auto [ringOut, clear] : {std::pair{false, true}, std::pair{true, true}, std::pair{false, false}}) {
        const glm::vec2 reach = tileSize * (ringOut ? 1.0f : 0.0f) + kGapBelow;
        candidates[made++] = {{mid - size.x * 0.5f, tile.min.y - reach.y - size.y}, ringOut, clear};
        candidates[made++] = {{tile.max.x + reach.x, midY - size.y * 0.5f}, ringOut, clear};
        candidates[made++] = {{tile.min.x - reach.x - size.x, midY - size.y * 0.5f}, ringOut, clear};
        candidates[made++] = {{mid - size.x * 0.5f, tile.max.y + reach.y}, ringOut, clear};
    }
    const auto overlapsAny = [](const std::vector<ScreenBox>& boxes, const ScreenBox& box) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& b) { return b.Overlaps(box); });
    };
    for (const Candidate& candidate : candidates) {
        const ScreenBox box{candidate.corner, candidate.corner + size};
        // A place that does not fit the canvas would be pushed back onto what it avoids.
        if (box.min.x < area.x || box.min.y < area.y || box.max.x > area.x + area.z || box.max.y > area.y + area.w)
            continue;
        if (!overlapsAny(hard, box) && !(candidate.clearOfFreePlaces && overlapsAny(soft, box)) &&
            !(candidate.ringOut && overlapsAny(beyondLaid, box)))
            return Vector3(candidate.corner - fromPivot, fallback.z);
    }
    return fallback;
}

void UIElementFolowObjects::MoveTo(const Vector3& screenPoint) {
    Vector3 goal = screenPoint;
    if (rect && canvasRect) {
        // Rectangles are in screen pixels, so a scaled canvas needs no conversion here.
        const WidgetRects& rects = Rects();
        const glm::vec4 area = rects.area;
        const glm::vec2 fromPivot = rects.fromPivot;
        for (int axis = 0; axis < 2; ++axis) {
            const float low = area[axis] - fromPivot[axis];
            const float high = area[axis] + area[axis + 2] - rects.size[axis] - fromPivot[axis];
            // An element larger than the canvas keeps its bottom-left corner on the canvas.
            goal[axis] = std::max(low, std::min(goal[axis], high));
        }
    }
    if (goal != transform()->position()) transform()->SetPosition(goal);
}

}  // namespace hexmoor::screens
