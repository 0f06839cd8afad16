#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/InputSink.h"
#include "platform/core/Event.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Touchscreen.h"

namespace hexmoor::platform {

class InputActionMap;

// Owns the devices and applies raw input to them. The window and headless runs (tests, scripts)
// feed it through the same InputSink calls; the events are queued and applied, in order, at the
// input phase of the next frame, each followed by the action callbacks and the interface's pointer
// handling it causes. Every change is stamped with the frame clock (unscaled time).
class InputSystem final : public InputSink {
public:
    // The one instance; after Engine::Reset it starts again from rest with an empty queue.
    static InputSystem& Get();
    // The instance as it is, without touching the engine: for destructors, which may run while the
    // engine itself is being torn down at exit.
    static InputSystem& Existing();

    Mouse& mouse() { return mouse_; }
    Keyboard& keyboard() { return keyboard_; }
    Touchscreen& touchscreen() { return touchscreen_; }
    // A fixed list: the frame walks it twice and allocates nothing for it.
    std::array<InputDevice*, 3> devices() { return {&mouse_, &keyboard_, &touchscreen_}; }
    // Bumped when the devices are reset: bindings resolved before must be resolved again.
    uint64_t deviceGeneration() const { return deviceGeneration_; }

    // InputSink: queued for the next frame.
    void MouseButtonDown(MouseButton button, glm::vec2 position) override;
    void MouseButtonUp(MouseButton button, glm::vec2 position) override;
    void MouseMove(glm::vec2 position) override;
    void MouseWheel(glm::vec2 delta) override;
    void KeyDown(std::string_view key) override;
    void KeyUp(std::string_view key) override;
    void FingerDown(int64_t fingerId, glm::vec2 position, float pressure = 1.0f) override;
    void FingerMove(int64_t fingerId, glm::vec2 position, float pressure = 1.0f) override;
    void FingerUp(int64_t fingerId, glm::vec2 position) override;
    void FocusLost() override;

    size_t queuedEventCount() const { return queue_.size(); }
    // Applies the queued events now (the engine's input phase calls it once a frame).
    void Update();

    // Raised for every pointer change after the actions saw it (the interface's event system).
    Event<const PointerInput&> onPointerInput;
    // Raised once a frame after all events were applied.
    Event<> onAfterUpdate;
    // Raised when the engine was reset and the devices went back to rest.
    Event<> onReset;

    // The pointer used last (mouse or touch) and where it is: "is the pointer over a widget".
    bool hasPointer() const { return hasPointer_; }
    const PointerInput& lastPointer() const { return lastPointer_; }

    // Action maps with enabled actions hear about every control change.
    void RegisterMap(InputActionMap* map);
    void UnregisterMap(InputActionMap* map);
    // Runs once at the next update, before that frame's events (initial state checks).
    void RequestInitialStateCheck(InputActionMap* map);

private:
    struct Queued {
        enum class Kind { MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, FingerDown, FingerMove, FingerUp, FocusLost };
        Kind kind = Kind::MouseMove;
        MouseButton button = MouseButton::Left;
        glm::vec2 position{0.0f};
        std::string key;
        int64_t finger = 0;
        float pressure = 1.0f;
    };

    InputSystem() = default;
    void EnsureHooked();
    void ResetRuntime();
    void Push(Queued e);
    void Apply(const Queued& e);
    void Dispatch();  // hands the devices' changes to the enabled action maps
    // The pointer becomes the last used before the actions see the change; the interface hears of
    // it after them.
    PointerInput Track(PointerInput::Type type, int id, bool touch, MouseButton button, glm::vec2 at);
    void Raise(const PointerInput& p) { onPointerInput.Invoke(p); }

    Mouse mouse_;
    Keyboard keyboard_;
    Touchscreen touchscreen_;
    std::vector<Queued> queue_;
    std::vector<InputActionMap*> maps_;
    std::vector<InputActionMap*> pendingChecks_;
    uint64_t hookId_ = 0;
    uint64_t deviceGeneration_ = 1;
    bool hasPointer_ = false;
    PointerInput lastPointer_;
};

}  // namespace hexmoor::platform
