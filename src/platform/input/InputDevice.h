#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hexmoor::platform {

class InputControl;

// A source of input (mouse, keyboard, touchscreen): named controls and the list of controls that
// changed while the current input event was applied.
class InputDevice {
public:
    InputDevice(std::string name, std::string layout) : name_(std::move(name)), layout_(std::move(layout)) {}
    virtual ~InputDevice() = default;
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    const std::string& name() const { return name_; }
    const std::string& layout() const { return layout_; }
    // Whether a "<Layout>" in a control path names this device ("Pointer" covers mice and touchscreens).
    virtual bool IsLayout(std::string_view layout) const;
    const std::vector<InputControl*>& controls() const { return controls_; }
    // A top-level control by name, aliases included ("press" on a mouse is its left button).
    virtual InputControl* TopLevelControl(std::string_view name) const;
    // A control by path relative to the device: "touch1/press".
    InputControl* FindControl(std::string_view relativePath) const;

    // Per-frame upkeep before the frame's events (deltas back to zero, touch phases age).
    virtual void BeginFrame() {}
    // Releases everything held (focus lost, runtime reset).
    virtual void ReleaseAll() {}
    // Every control back to rest with no history and nothing reported (a fresh runtime).
    virtual void ResetState();

    void RecordChange(InputControl* control);
    std::vector<InputControl*> TakeChanges();

protected:
    void AddControl(InputControl* control) { controls_.push_back(control); }

private:
    std::string name_;
    std::string layout_;
    std::vector<InputControl*> controls_;
    std::vector<InputControl*> changes_;
};

}  // namespace hexmoor::platform
