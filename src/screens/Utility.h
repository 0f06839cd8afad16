#pragma once
#include <functional>

namespace hexmoor::platform {
class CanvasGroup;
}

namespace hexmoor::screens {

struct Utility {
    // Shows or hides a group of widgets: alpha, interaction and ray blocking together.
    static void SetCanvasGroupEnabled(platform::CanvasGroup* group, bool enabled);
    // Fades a popup's group in over `seconds`, then calls `done` (at once without a group).
    static void FadeInThen(platform::CanvasGroup* group, float seconds, std::function<void()> done);
};

}  // namespace hexmoor::screens
