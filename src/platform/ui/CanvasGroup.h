#pragma once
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

    // The combined effect of the enabled groups on an object and its ancestors.
    static float EffectiveAlpha(const GameObject* object);
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace hexmoor::platform
