#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class CanvasGroup;
}

namespace hexmoor::screens {

// Fades its page or panel in each time it is shown. It keeps its own clock, so a tween cleared by
// a scene change or a popup (which kill every tween) cannot leave the page half transparent; the
// page takes taps at once.
class UIFadeIn : public platform::Component {
public:
    static constexpr float DURATION_SECONDS = 0.25f;

    // On the same object; found when first shown.
    platform::Ref<platform::CanvasGroup> canvasGroup;

    // Shown whole at once this time, as the menu's first page comes with its scene.
    void Complete();

    void OnEnable() override;
    void Update() override;

private:
    float shownFor_ = 0.0f;
};

}  // namespace hexmoor::screens
