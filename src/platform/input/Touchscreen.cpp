/*
 * Turns finger events into the state of a fixed set of touch slots. A down event claims a slot,
 * moves and the up event find it again through slotOfFinger_, and BeginFrame ages the phases. One
 * slot at a time may drive primaryTouch, which is refreshed by a full copy after that slot
 * changes.
 */
#include "platform/input/Touchscreen.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"

namespace hexmoor::platform {

namespace {
double PhaseValue(TouchPhase p) { return static_cast<double>(static_cast<int>(p)); }
}  // namespace

Touchscreen::Touchscreen() : InputDevice("Touchscreen", "Touchscreen"), primaryTouch("primaryTouch", this, nullptr) {
    AddControl(&primaryTouch);
    for (int i = 0; i < kMaxTouches; ++i) {
        touches_[static_cast<size_t>(i)] = std::make_unique<TouchControl>("touch" + std::to_string(i), this, nullptr);
        AddControl(touches_[static_cast<size_t>(i)].get());
    }
}

Touchscreen* Touchscreen::current() { return &InputSystem::Get().touchscreen(); }

bool Touchscreen::IsLayout(std::string_view layout) const { return layout == "Touchscreen" || layout == "Pointer"; }

// The three pointer names lead to children of the primary touch; other names go to the base
// lookup. The const_cast is needed because primaryTouch is const inside this const method.
InputControl* Touchscreen::TopLevelControl(std::string_view name) const {
    auto* primary = const_cast<TouchControl*>(&primaryTouch);
    if (name == "press") return &primary->press;
    if (name == "position") return &primary->position;
    if (name == "delta") return &primary->delta;
    return InputDevice::TopLevelControl(name);
}

int Touchscreen::activeTouchCount() const {
    int n = 0;
    for (const auto& t : touches_) n += t->isInProgress() ? 1 : 0;
    return n;
}

int Touchscreen::SlotOfFinger(int64_t fingerId) const {
    auto it = slotOfFinger_.find(fingerId);
    return it == slotOfFinger_.end() ? -1 : it->second;
}

int Touchscreen::ApplyDown(int64_t fingerId, glm::vec2 at, float pressure) {
    // A repeated down for a finger that already has a slot counts as a move, so one finger never
    // holds two slots.
    if (SlotOfFinger(fingerId) >= 0) return ApplyMove(fingerId, at, pressure);
    // Must be counted before the new touch is written, since its Began phase would make the count
    // at least one.
    const bool firstContact = activeTouchCount() == 0;
    int slot = -1;
    for (int i = 0; i < kMaxTouches && slot < 0; ++i)
        if (!touch(i).isInProgress()) slot = i;
    if (slot < 0) return -1;
    slotOfFinger_[fingerId] = slot;
    TouchControl& t = touch(slot);
    // Ids count up from 1 and are not tied to slots, so a reused slot shows a new id.
    t.touchId.Set(nextTouchId_++);
    t.startTime.Set(Time::unscaledTime);
    t.startPosition.Set(at);
    t.position.Set(at);
    t.delta.Set({0.0f, 0.0f});
    t.pressure.Set(pressure);
    t.phase.Set(PhaseValue(TouchPhase::Began));
    t.press.Set(1.0);
    if (firstContact) primarySlot_ = slot;
    if (primarySlot_ == slot) primaryTouch.CopyFrom(t);
    return slot;
}

int Touchscreen::ApplyMove(int64_t fingerId, glm::vec2 to, float pressure) {
    const int slot = SlotOfFinger(fingerId);
    if (slot < 0) return -1;
    TouchControl& t = touch(slot);
    const glm::vec2 from = t.position.ReadValue();
    // A report that changes nothing leaves the phase alone.
    if (to == from && pressure == t.pressure.ReadValue()) return slot;
    // Movement adds up until BeginFrame clears it: moves from 10 to 13 and then to 15 give a delta
    // of 5.
    t.delta.Set(t.delta.ReadValue() + (to - from));
    t.position.Set(to);
    t.pressure.Set(pressure);
    if (to != from) t.phase.Set(PhaseValue(TouchPhase::Moved));
    if (primarySlot_ == slot) primaryTouch.CopyFrom(t);
    return slot;
}

int Touchscreen::ApplyUp(int64_t fingerId, glm::vec2 at, bool canceled) {
    const int slot = SlotOfFinger(fingerId);
    if (slot < 0) return -1;
    slotOfFinger_.erase(fingerId);
    TouchControl& t = touch(slot);
    const glm::vec2 from = t.position.ReadValue();
    t.delta.Set(t.delta.ReadValue() + (at - from));
    t.position.Set(at);
    t.pressure.Set(0.0);
    t.phase.Set(PhaseValue(canceled ? TouchPhase::Canceled : TouchPhase::Ended));
    t.press.Set(0.0);
    if (primarySlot_ == slot) {
        // Copy before letting go of the slot, so that the primary touch also receives the final
        // phase and the release.
        primaryTouch.CopyFrom(t);
        primarySlot_ = -1;
    }
    return slot;
}

void Touchscreen::BeginFrame() {
    auto age = [](TouchControl& t) {
        t.delta.Set({0.0f, 0.0f});
        const TouchPhase p = t.currentPhase();
        if (p == TouchPhase::Began || p == TouchPhase::Moved) t.phase.Set(PhaseValue(TouchPhase::Stationary));
        else if (p == TouchPhase::Ended || p == TouchPhase::Canceled) t.phase.Set(PhaseValue(TouchPhase::None));
    };
    for (auto& t : touches_) age(*t);
    // The primary touch is aged on its own because it is copied only on events, not at the frame
    // change.
    age(primaryTouch);
}

void Touchscreen::ResetState() {
    InputDevice::ResetState();
    slotOfFinger_.clear();
    primarySlot_ = -1;
    nextTouchId_ = 1;
}

void Touchscreen::ReleaseAll() {
    // ApplyUp erases from slotOfFinger_, which would invalidate the iterator of a loop over that
    // map, so the ids are collected first.
    std::vector<int64_t> fingers;
    for (const auto& [finger, slot] : slotOfFinger_) fingers.push_back(finger);
    for (int64_t f : fingers) ApplyUp(f, touch(SlotOfFinger(f)).position.ReadValue(), true);
}

}  // namespace hexmoor::platform
