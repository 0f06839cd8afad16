/*
 * Lays out rectangles from anchors, pivot, position and size, and writes the result into the
 * Transform. Work is done on demand: reading or changing a rectangle calls Resolve, which first
 * resolves the parent's rectangle. Between BeginLayoutPass and EndLayoutPass a resolved rectangle
 * and its world matrix are reused; outside a pass they are computed again per call. Screen queries
 * build on the world matrix.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace hexmoor::platform {

void RectTransform::SetCanvas(Canvas* canvas) { canvas_ = canvas; }

// A new number makes results stored under earlier passes stale at once, without visiting them. 0
// means no pass and turns the reuse off.
void RectTransform::BeginLayoutPass() { currentPass_ = ++passCounter_; }
void RectTransform::EndLayoutPass() { currentPass_ = 0; }

RectTransform* RectTransform::ParentRect() {
    Transform* p = transform()->parent();
    // Looked up again while the parent has no RectTransform, so one added later is found. Just the
    // direct parent counts, not objects further up.
    if (p != cachedParent_ || (p && !parentRect_)) {
        cachedParent_ = p;
        parentRect_ = p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
    }
    return parentRect_.get();
}

void RectTransform::Resolve() {
    if (currentPass_ != 0 && resolvedPass_ == currentPass_) return;
    resolvedPass_ = currentPass_;
    Transform* t = transform();

    Canvas* canvas = canvas_.get();
    if (canvas && canvas->enabled() && canvas->isRootCanvas() && canvas->renderMode() != Canvas::RenderMode::WorldSpace) {
        // A root screen canvas spans the screen; its scale turns reference units into pixels.
        const float s = canvas->scaleFactor();
        // At least one pixel each way, so the canvas does not collapse to nothing. A 1920x1080
        // screen at scale 1.5 gives a size of 1280x720 units.
        const glm::vec2 screen(static_cast<float>(std::max(Screen::width, 1)), static_cast<float>(std::max(Screen::height, 1)));
        anchorMin_ = anchorMax_ = pivot_ = glm::vec2(0.5f);
        anchoredPosition_ = glm::vec2(0.0f);
        sizeDelta_ = screen / s;
        t->SetLocalScale({s, s, 1.0f});
        t->SetLocalRotation(kIdentityRotation);
        t->SetPosition({screen * 0.5f, 0.0f});
        // Read back, because the world position set above may differ from the local one under a
        // parent.
        lastLocal_ = t->localPosition();
        written_ = true;
        rect_ = {-sizeDelta_ * 0.5f, sizeDelta_};
        return;
    }

    // A parent without a RectTransform leaves this zero, so the anchors fall on the parent's
    // origin.
    glm::vec4 parent{0.0f};
    if (RectTransform* p = ParentRect()) {
        parent = p->rect();
    } else if (!t->parent()) {
        // A loose element lays out against the screen, origin bottom left.
        parent = {0.0f, 0.0f, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    }
    const glm::vec2 pmin(parent.x, parent.y), psize(parent.z, parent.w);
    // With a parent from x -200 of width 400, anchors 0.25 and 0.75 lie at -100 and 100. A
    // sizeDelta of -20 makes the width 180, and pivot 0.5 puts the reference at 0.
    const glm::vec2 amin = pmin + psize * anchorMin_;
    const glm::vec2 amax = pmin + psize * anchorMax_;
    const glm::vec2 size = (amax - amin) + sizeDelta_;
    const glm::vec2 reference = amin + (amax - amin) * pivot_;

    // Someone moved the Transform since the last layout: that move is a move of the element.
    const glm::vec3 lp = t->localPosition();
    // If layout left x at 10 and someone set 25, the anchored position grows by 15. Before the
    // first layout there is nothing to compare with, so the Transform's x and y are replaced; z is
    // kept.
    if (written_ && lp != lastLocal_) anchoredPosition_ += glm::vec2(lp) - glm::vec2(lastLocal_);
    const glm::vec3 local(reference + anchoredPosition_, lp.z);
    t->SetLocalPosition(local);
    lastLocal_ = local;
    written_ = true;
    // Relative to the pivot, which is the Transform's origin: width 180 at pivot 0.5 starts at
    // -90.
    rect_ = {-pivot_ * size, size};
}

glm::vec2 RectTransform::anchoredPosition() {
    Resolve();
    return anchoredPosition_;
}

// Position and sizeDelta keep their values, so changing an anchor can move or resize the element.
void RectTransform::SetAnchorMin(glm::vec2 v) {
    Resolve();
    anchorMin_ = v;
    transform()->TellParent();
    Resolve();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    Resolve();
    anchorMax_ = v;
    transform()->TellParent();
    Resolve();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    Resolve();
    anchorMin_ = min;
    anchorMax_ = max;
    transform()->TellParent();
    Resolve();
}
void RectTransform::SetPivot(glm::vec2 v) {
    Resolve();
    pivot_ = v;
    transform()->TellParent();
    Resolve();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Resolve();  // adopt any pending Transform move first, so this value wins
    anchoredPosition_ = v;
    Resolve();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    Resolve();
    sizeDelta_ = v;
    transform()->TellParent();
    Resolve();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Resolve();
    RectTransform* p = ParentRect();
    const float parentSize = p ? p->rect()[2 + axis] : 0.0f;
    // The size formula of Resolve solved for sizeDelta: 180 wanted, parent 400, anchors 0.25 to
    // 0.75 give 180 - 200 = -20.
    sizeDelta_[axis] = size - parentSize * (anchorMax_[axis] - anchorMin_[axis]);
    transform()->TellParent();
    Resolve();
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    Resolve();
    // With both anchors on one point the parent's size drops out and sizeDelta is the size itself.
    anchorMin_ = anchorMax_ = anchor;
    pivot_ = pivot;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    transform()->TellParent();
    Resolve();
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    Resolve();
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    pivot_ = {0.5f, 0.5f};
    // Insets of 10 left and 30 right in a parent 400 wide give a sizeDelta of -40, so a width of
    // 360, and shift the centre by -10.
    sizeDelta_ = -(insetMin + insetMax);
    anchoredPosition_ = (insetMin - insetMax) * 0.5f;
    transform()->TellParent();
    Resolve();
}

glm::vec4 RectTransform::rect() {
    Resolve();
    return rect_;
}

Matrix4 RectTransform::WorldMatrix() {
    Resolve();
    if (currentPass_ != 0 && matrixPass_ == currentPass_) return world_;
    // Resolving brought this rectangle and those above it into their Transforms, which keep their
    // world matrices until one of them moves.
    world_ = transform()->localToWorldMatrix();
    // Exact zeros, so the slightest rotation takes the general path. Positive scales keep the
    // lower corner below the upper one.
    axisAligned_ = world_[0][1] == 0.0f && world_[1][0] == 0.0f && world_[0][0] > 0.0f && world_[1][1] > 0.0f;
    matrixPass_ = currentPass_;
    return world_;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() {
    const glm::vec4 r = rect();
    const Matrix4 m = WorldMatrix();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    // Bottom left, top left, top right, bottom right, as seen in the element's own axes.
    return {at(r.x, r.y), at(r.x, r.y + r.w), at(r.x + r.z, r.y + r.w), at(r.x + r.z, r.y)};
}

// The box around the four corners; for a rotated element it is larger than the element.
glm::vec4 RectTransform::screenRect() {
    const auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo, hi - lo};
}

bool RectTransform::ContainsScreenPoint(glm::vec2 point) {
    // Also brings rect_ and axisAligned_ up to date, which are read directly below. Points on the
    // edges count as inside.
    const Matrix4 m = WorldMatrix();
    if (axisAligned_) {
        // Unrotated, unmirrored: compare in screen space without inverting the matrix.
        const glm::vec2 lo(m * glm::vec4(rect_.x, rect_.y, 0.0f, 1.0f));
        const glm::vec2 hi(m * glm::vec4(rect_.x + rect_.z, rect_.y + rect_.w, 0.0f, 1.0f));
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }
    const glm::vec2 local = ScreenToLocal(point);
    const glm::vec4 r = rect_;
    return local.x >= r.x && local.x <= r.x + r.z && local.y >= r.y && local.y <= r.y + r.w;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screenPoint) {
    return glm::vec2(ScreenToLocalMatrix() * glm::vec4(screenPoint, 0.0f, 1.0f));
}

// Inverts on each call, so code converting many points does better to fetch the matrix once.
Matrix4 RectTransform::ScreenToLocalMatrix() {
    Resolve();
    return glm::inverse(WorldMatrix());
}

}  // namespace hexmoor::platform
