#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace hexmoor::platform {

class CanvasGroup;
class GameObject;

// The canvas groups on an object and its ancestors, found once and looked for again only after an
// object was reparented or a group made anywhere: a control that asks every frame whether it may be
// used reads a few flags instead of searching its ancestors' components. The answers are those of
// CanvasGroup's own walk.
class CanvasGroupChain {
public:
    bool AllowsInteraction(const GameObject* object);

private:
    void Collect(const GameObject* object);

    struct Link {
        Ref<CanvasGroup> group;
        size_t depth;  // 0: the object itself, 1: its parent...
    };
    std::vector<Link> links_;
    const GameObject* of_ = nullptr;
    uint64_t seen_ = ~uint64_t{0};
};

}  // namespace hexmoor::platform
