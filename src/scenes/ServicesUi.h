#pragma once

namespace hexmoor::platform {
class GameObject;
}

namespace hexmoor::scenes {

// The interface of the device services: the reminder's label and its toast in the menu, the
// rate panel on the board screen, and the safe area that keeps panels clear of a notch.
class ServicesUi {
public:
    // The hidden label whose phrase is the return reminder's text, and the toast that shows a
    // reminder delivered while the game was closed.
    static void BuildReminder(platform::GameObject* canvas);
    static void BuildRatePanel(platform::GameObject* canvas);
    // Moves the canvas's elements anchored at its top edge into a safe-area panel, keeping their
    // places and their order among the canvas's children.
    static void KeepTopInsideSafeArea(platform::GameObject* canvas);
};

}  // namespace hexmoor::scenes
