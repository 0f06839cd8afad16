#pragma once
#include <cstdint>

#include "platform/core/Component.h"

namespace hexmoor::platform {

// Fades, disables and hides from pointer rays every element below it. Groups combine down the
// hierarchy (alphas multiply; any group that is not interactable or does not block rays switches
// that off) until a group that ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() { ++made_; }
    // Groups made so far: a chain of groups found before another was made looks again.
    static uint64_t madeCount() { return made_; }

    // The combined effect of the enabled groups on an object and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

private:
    static inline uint64_t made_ = 0;
};

}  // namespace hexmoor::platform
