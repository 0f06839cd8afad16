#pragma once
#include <cstdint>

namespace hexmoor::automation {

// A bot that plays free play the way the placement controller lets a player: it drops the tile in
// hand on a place zone, turns it by taps until it fits, presses Place, and extends the deck when it
// runs low. It prints tiles laid, score, quests completed and failed, and time per placement.
class AutoPlayer {
public:
    // Lays `tiles` tiles; returns the exit code (0 when every tile was laid, 1 when it got stuck).
    static int Run(int tiles);
};

}  // namespace hexmoor::automation
