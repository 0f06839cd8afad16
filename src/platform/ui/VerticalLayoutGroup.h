#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace hexmoor::platform {

class RectTransform;
class Transform;

// Stacks the active children of an element from its top edge downwards, each at its own height,
// with a gap between them (a list that grows as entries are added). The stack is laid out again
// only when a child, its activation, its rectangle or its place changed since the last layout, and
// only from the first child that changed: the rows above it stand where they stood. An unchanged
// list costs nothing a frame however long it is (see Transform::childrenVersion).
class VerticalLayoutGroup : public Component {
public:
    float spacing = 8.0f;
    float paddingTop = 0.0f;
    void LateUpdate() override;

private:
    // One child as it stood after the last layout.
    struct Row {
        Transform* child = nullptr;
        uint64_t stamp = 0;  // its Transform::changeStamp then
        float next = 0.0f;  // where the row under it starts
    };
    // The first child that is not as it was laid out (the count of children when all are).
    size_t FirstChanged() const;

    std::vector<Row> rows_;
    float laidSpacing_ = 0.0f, laidPaddingTop_ = 0.0f;
    uint64_t laidVersion_ = 0;  // the children's version when they last matched rows_
    bool laid_ = false;
};

}  // namespace hexmoor::platform
