#pragma once

namespace hexmoor::screens {

// What the Escape key closes before anything else, in the menu and on the board: the card on top.
// A question shown is answered "no"; a popup with a tap-outside background closes as that tap
// closes it (with whatever the tap does besides, such as its interstitial). With no card up, a bonus
// in progress is cancelled the way its own cancel does it, spending nothing.
class EscapeBack {
public:
    static bool PressedThisFrame();
    // Closes the card on top; false when none is up.
    static bool CloseTopCard();

private:
    static bool CancelRunningBonus();
};

}  // namespace hexmoor::screens
