#pragma once

namespace hexmoor::services {

// iOS: the game drives no vibrator there.
class VibrationIOS {
public:
    static bool HasVibrator() { return false; }
};

}  // namespace hexmoor::services
