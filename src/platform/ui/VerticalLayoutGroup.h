#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

class RectTransform;
class Transform;

// Stacks the active children of an element from its top edge downwards, each at its own height,
// with a gap between them (a list that grows as entries are added). The stack is laid out again
// only when a child, its activation, its rectangle or its place changed since the last layout; the
// children are compared only when the transform's childrenVersion says one of them changed, so an
// unchanged list costs nothing a frame however long it is.
class VerticalLayoutGroup : public Component {
public:
    float spacing = 8.0f;
    float paddingTop = 0.0f;
    void LateUpdate() override;

private:
    // What the layout reads and writes of one child, as it stood after the last layout.
    struct ChildState {
        Transform* child = nullptr;
        Ref<RectTransform> rect;  // kept, so a frame's comparison looks no component up
        bool active = false;
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, sizeDelta{0.0f};
        Vector3 localPosition{0.0f};
        bool operator==(const ChildState&) const = default;
    };
    static ChildState StateOf(Transform* child, RectTransform* rect);
    bool isLaidOut();

    std::vector<ChildState> laidOut_;
    float laidSpacing_ = 0.0f, laidPaddingTop_ = 0.0f;
    uint64_t comparedVersion_ = 0;  // the children's version when they last matched laidOut_
    bool laid_ = false;
};

}  // namespace hexmoor::platform
