#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/input/InputActionPhase.h"
#include "platform/input/InputActionType.h"
#include "platform/input/InputValue.h"

namespace hexmoor::platform {

class InputActionMap;
class InputControl;

// A named action of a map, driven by the map's bindings that name it. Callbacks run inside the
// input phase, right after the device change that caused them; values can also be read at any time.
class InputAction {
public:
    // What a callback receives: the phase, the control, its value and the time stamps.
    struct CallbackContext {
        InputAction* action = nullptr;
        InputControl* control = nullptr;
        InputActionPhase phase = InputActionPhase::Waiting;
        double startTime = 0.0;  // when the current interaction started
        double time = 0.0;       // stamp of the input event that caused this callback
        std::string interaction;  // "" for the default behaviour of the action type
        int bindingIndex = -1;

        bool started() const { return phase == InputActionPhase::Started; }
        bool performed() const { return phase == InputActionPhase::Performed; }
        bool canceled() const { return phase == InputActionPhase::Canceled; }
        double duration() const { return time - startTime; }
        template <class T>
        T ReadValue() const;
        bool ReadValueAsButton() const { return ReadValue<float>() >= 0.5f; }
    };

    InputAction(InputActionMap* map, std::string name, InputActionType type, std::string expectedControlType = "",
                std::string id = "", std::string interactions = "", std::string processors = "",
                bool initialStateCheck = false);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    const std::string& interactions() const { return interactions_; }
    const std::string& processors() const { return processors_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    InputActionMap* actionMap() const { return map_; }
    // The map's bindings that drive this action.
    std::vector<int> bindingIndices() const;
    // The controls its bindings resolve to now.
    std::vector<InputControl*> controls() const;

    Event<const CallbackContext&> started;
    Event<const CallbackContext&> performed;
    Event<const CallbackContext&> canceled;

    void Enable();
    // An action in progress is canceled (its callback runs) before it stops.
    void Disable();
    bool enabled() const { return enabled_; }
    InputActionPhase phase() const { return phase_; }
    bool inProgress() const { return phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed; }
    InputControl* activeControl() const { return activeControl_; }

    // The current value of the control that drives the action (last changed, or the strongest for
    // Value and Button), after processors; T{} while disabled or before any input.
    template <class T>
    T ReadValue() const;
    bool IsPressed() const;
    bool WasPressedThisFrame() const;
    bool WasReleasedThisFrame() const;
    bool WasPerformedThisFrame() const;
    bool triggered() const { return WasPerformedThisFrame(); }

    // Called by the map when a control of binding `bindingIndex` changed: first for every action so
    // that values are current, then to run phases and callbacks.
    void OnValueChanged(int bindingIndex, InputControl* control);
    void OnControlChanged(int bindingIndex, InputControl* control);
    void ResetStateSilently();

private:
    class InteractionContext;
    friend class InteractionContext;

    InputValue ValueOf(int bindingIndex, const InputControl* control) const;
    float Magnitude(int bindingIndex, const InputControl* control) const { return ValueOf(bindingIndex, control).magnitude(); }
    void ProcessDefault(int bindingIndex, InputControl* control);
    void ProcessInteractions(int bindingIndex, InputControl* control);
    void TrackPress(float magnitude);
    // The driving binding let go: another binding still pressed takes over; false when none is.
    bool HandOver(int fromBinding);
    // Phase changes with their callbacks; `via` names the driving interaction.
    void Start(int bindingIndex, InputControl* control, int interaction);
    void Perform(int bindingIndex, InputControl* control, int interaction, bool stay);
    void Cancel(InputControl* control);
    void Fire(InputActionPhase phase, InputControl* control);
    template <class T>
    T Convert(const InputValue& v) const;

    InputActionMap* map_;
    std::string name_;
    InputActionType type_;
    std::string expectedControlType_;
    std::string id_;
    std::string interactions_;
    std::string processors_;
    bool initialStateCheck_;

    bool enabled_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    InputControl* activeControl_ = nullptr;
    int activeBinding_ = -1;
    int drivingBinding_ = -1;      // the binding whose interaction owns the phase
    int drivingInteraction_ = -1;  // index in the binding's interactions, -1: default behaviour
    double startTime_ = 0.0;
    bool pressed_ = false;
    int64_t pressedFrame_ = -1;
    int64_t releasedFrame_ = -1;
    int64_t performedFrame_ = -1;
    mutable bool conversionReported_ = false;
};

template <class T>
T InputAction::Convert(const InputValue& v) const {
    T out{};
    if (!v.ConvertTo(out) && !conversionReported_) {
        conversionReported_ = true;
        Log::Error("Input action '" + name_ + "': its " + ControlKindName(v.kind) +
                   " control cannot be read as the requested value type");
    }
    return out;
}

template <class T>
T InputAction::ReadValue() const {
    if (!enabled_ || !activeControl_) return T{};
    return Convert<T>(ValueOf(activeBinding_, activeControl_));
}

template <class T>
T InputAction::CallbackContext::ReadValue() const {
    if (!action || !control) return T{};
    return action->Convert<T>(action->ValueOf(bindingIndex, control));
}

}  // namespace hexmoor::platform
