#pragma once
#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {

class Canvas;

// The rectangle of an interface element, laid out in its parent's rectangle: anchors (fractions of
// the parent), pivot (fraction of its own size), the pivot's offset from the anchor point and the
// size beyond the anchors' span. It drives the object's Transform, so a screen-overlay element's
// world position is its pivot in screen pixels; moving the Transform (a tween, a follower) moves
// the anchored position with it. A root screen-overlay canvas spans the screen.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition();
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Sets sizeDelta so that the rectangle has this size along the axis (0 = x, 1 = y).
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors at one point of the parent, pivot in the middle: a fixed-size element.
    void Place(glm::vec2 anchor, glm::vec2 anchoredPosition, glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f});
    // Anchors on the parent's corners with pixel insets: an element that stretches with its parent.
    void Stretch(glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0});

    // The rectangle in its own space, relative to the pivot: x, y, width, height.
    glm::vec4 rect();
    // Corners in world space (screen pixels for screen-space canvases): bottom-left, top-left,
    // top-right, bottom-right.
    std::array<glm::vec3, 4> GetWorldCorners();
    // The screen rectangle covering the corners: x, y, width, height, origin bottom left.
    glm::vec4 screenRect();
    bool ContainsScreenPoint(glm::vec2 point);
    // A screen point in this rectangle's local space (relative to the pivot).
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint);
    // The matrix ScreenToLocal applies, for many points at once.
    Matrix4 ScreenToLocalMatrix();

    // Brings the Transform in line with the layout (parents first). Queries call it themselves.
    void Resolve();
    // While a layout pass runs, each rectangle resolves once; outside a pass every query resolves.
    static void BeginLayoutPass();
    static void EndLayoutPass();

    // Set by a canvas on the same object.
    void SetCanvas(Canvas* canvas);

private:
    RectTransform* ParentRect();
    // Local-to-world of the Transform once laid out, read once per layout pass.
    Matrix4 WorldMatrix();

    Ref<Canvas> canvas_;
    Transform* cachedParent_ = nullptr;
    Ref<RectTransform> parentRect_;
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
    glm::vec4 rect_{0.0f};
    glm::vec3 lastLocal_{0.0f};
    bool written_ = false;
    uint64_t resolvedPass_ = 0;
    uint64_t matrixPass_ = 0;
    Matrix4 world_{1.0f};
    bool axisAligned_ = true;
    static inline uint64_t currentPass_ = 0;
    static inline uint64_t passCounter_ = 0;
};

}  // namespace hexmoor::platform
