#include "screens/Utility.h"

#include "platform/ui/CanvasGroup.h"

namespace hexmoor::screens {

void Utility::SetCanvasGroupEnabled(platform::CanvasGroup* group, bool enabled) {
    if (!group) return;
    group->alpha = enabled ? 1.0f : 0.0f;
    group->interactable = enabled;
    group->blocksRaycasts = enabled;
}

}  // namespace hexmoor::screens
