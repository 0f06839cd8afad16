#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

VerticalLayoutGroup::ChildState VerticalLayoutGroup::StateOf(Transform* child, RectTransform* rect) {
    ChildState state{child, rect, child->gameObject()->activeSelf()};
    if (rect) {
        state.anchorMin = rect->anchorMin();
        state.anchorMax = rect->anchorMax();
        state.pivot = rect->pivot();
        state.sizeDelta = rect->sizeDelta();
    }
    state.localPosition = child->localPosition();
    return state;
}

bool VerticalLayoutGroup::isLaidOut() {
    if (!laid_ || spacing != laidSpacing_ || paddingTop != laidPaddingTop_) return false;
    if (transform()->childrenVersion() == comparedVersion_) return true;
    const auto& children = transform()->children();
    if (children.size() != laidOut_.size()) return false;
    for (size_t i = 0; i < children.size(); ++i) {
        const ChildState& laid = laidOut_[i];
        if (children[i] != laid.child || !(StateOf(children[i], laid.rect.get()) == laid)) return false;
    }
    comparedVersion_ = transform()->childrenVersion();
    return true;
}

void VerticalLayoutGroup::LateUpdate() {
    if (isLaidOut()) return;
    float y = -paddingTop;
    for (Transform* child : transform()->children()) {
        GameObject* go = child->gameObject();
        auto* rect = go->GetComponent<RectTransform>();
        if (!go->activeSelf() || !rect) continue;
        // Anchored at one point, a child is as high as its sizeDelta: its place then depends on
        // nothing the recorded states leave out. A child already in its place is left alone: a row
        // added or taken out moves only the rows below it.
        const glm::vec2 top{0.5f, 1.0f};
        if (rect->anchorMin() != top || rect->anchorMax() != top) rect->SetAnchors(top, top);
        if (rect->pivot() != top) rect->SetPivot(top);
        if (rect->anchoredPosition() != glm::vec2(0.0f, y)) rect->SetAnchoredPosition({0.0f, y});
        y -= rect->sizeDelta().y + spacing;
    }
    laidOut_.clear();
    for (Transform* child : transform()->children())
        laidOut_.push_back(StateOf(child, child->gameObject()->GetComponent<RectTransform>()));
    laidSpacing_ = spacing;
    laidPaddingTop_ = paddingTop;
    laid_ = true;
}

}  // namespace hexmoor::platform
