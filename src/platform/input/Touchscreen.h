#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/input/InputDevice.h"
#include "platform/input/TouchControl.h"

namespace hexmoor::platform {

// The touchscreen: ten touch slots (touch0..touch9) and the primary touch. A new contact takes the
// first free slot. The primary touch is the first contact made while no other was down; once it
// ends, no other contact becomes primary until every finger is up. "press", "position" and "delta"
// on the device are those of the primary touch.
class Touchscreen : public InputDevice {
public:
    static constexpr int kMaxTouches = 10;

    Touchscreen();
    static Touchscreen* current();

    TouchControl primaryTouch;
    TouchControl& touch(int slot) { return *touches_[static_cast<size_t>(slot)]; }
    const TouchControl& touch(int slot) const { return *touches_[static_cast<size_t>(slot)]; }
    // Slots whose touch is down.
    int activeTouchCount() const;
    // The slot that holds the platform finger, -1 when it holds none.
    int SlotOfFinger(int64_t fingerId) const;

    bool IsLayout(std::string_view layout) const override;
    InputControl* TopLevelControl(std::string_view name) const override;

    // Each returns the slot affected, or -1 when the event was ignored (no free slot, unknown finger).
    int ApplyDown(int64_t fingerId, glm::vec2 at, float pressure);
    int ApplyMove(int64_t fingerId, glm::vec2 to, float pressure);
    int ApplyUp(int64_t fingerId, glm::vec2 at, bool canceled = false);
    void BeginFrame() override;
    void ReleaseAll() override;
    void ResetState() override;
    bool IsPrimarySlot(int slot) const { return slot >= 0 && slot == primarySlot_; }

private:
    std::array<std::unique_ptr<TouchControl>, kMaxTouches> touches_;
    std::unordered_map<int64_t, int> slotOfFinger_;
    int primarySlot_ = -1;  // the slot that drives primaryTouch while its touch lasts
    int nextTouchId_ = 1;
};

}  // namespace hexmoor::platform
