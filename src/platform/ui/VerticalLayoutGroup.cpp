#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

size_t VerticalLayoutGroup::FirstChanged() const {
    if (!laid_ || spacing != laidSpacing_ || paddingTop != laidPaddingTop_) return 0;
    const auto& children = transform()->children();
    const size_t n = std::min(children.size(), rows_.size());
    for (size_t i = 0; i < n; ++i) {
        const Row& row = rows_[i];
        if (children[i] != row.child || children[i]->changeStamp() != row.stamp) return i;
    }
    return n;
}

void VerticalLayoutGroup::LateUpdate() {
    const uint64_t version = transform()->childrenVersion();
    if (laid_ && version == laidVersion_ && spacing == laidSpacing_ && paddingTop == laidPaddingTop_) return;
    const size_t from = FirstChanged();
    const auto& children = transform()->children();
    // The rows above the first change keep their places; the stack goes on from under them.
    float y = from == 0 ? -paddingTop : rows_[from - 1].next;
    rows_.resize(from);
    for (size_t i = from; i < children.size(); ++i) {
        Transform* child = children[i];
        GameObject* go = child->gameObject();
        auto* rect = go->GetComponent<RectTransform>();
        if (go->activeSelf() && rect) {
            // Anchored at one point, a child is as high as its sizeDelta: its place then depends on
            // nothing the rows leave out. A child already in its place is left alone: a row added or
            // taken out moves only the rows below it.
            const glm::vec2 anchor{0.5f, 1.0f};
            if (rect->anchorMin() != anchor || rect->anchorMax() != anchor) rect->SetAnchors(anchor, anchor);
            if (rect->pivot() != anchor) rect->SetPivot(anchor);
            if (rect->anchoredPosition() != glm::vec2(0.0f, y)) rect->SetAnchoredPosition({0.0f, y});
            y -= rect->sizeDelta().y + spacing;
        }
        rows_.push_back({child, child->changeStamp(), y});
    }
    laidSpacing_ = spacing;
    laidPaddingTop_ = paddingTop;
    // The rows were read after this layout's own writes: until a child changes again, they hold.
    laidVersion_ = transform()->childrenVersion();
    laid_ = true;
}

}  // namespace hexmoor::platform
