/*
 * Stamps frame and time when a button's value crosses the press point, so the frame queries merely
 * compare numbers.
 */
#include "platform/input/ButtonControl.h"

#include "platform/core/Time.h"

namespace hexmoor::platform {

bool ButtonControl::wasPressedThisFrame() const { return pressFrame_ == Time::frameCount; }
bool ButtonControl::wasReleasedThisFrame() const { return releaseFrame_ == Time::frameCount; }

bool ButtonControl::Set(double value) {
    // Read before the base stores the new value. Going from 0.6 to 0.9 crosses nothing, so no
    // stamp moves.
    const bool was = isPressed();
    if (!AxisControl::Set(value)) return false;
    const bool now = isPressed();
    if (now && !was) {
        pressFrame_ = Time::frameCount;
        pressTime_ = Time::unscaledTime;
    } else if (!now && was) {
        releaseFrame_ = Time::frameCount;
        releaseTime_ = Time::unscaledTime;
    }
    return true;
}

}  // namespace hexmoor::platform
