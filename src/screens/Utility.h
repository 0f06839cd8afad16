#pragma once

namespace hexmoor::platform {
class CanvasGroup;
}

namespace hexmoor::screens {

struct Utility {
    // Shows or hides a group of widgets: alpha, interaction and ray blocking together.
    static void SetCanvasGroupEnabled(platform::CanvasGroup* group, bool enabled);
};

}  // namespace hexmoor::screens
