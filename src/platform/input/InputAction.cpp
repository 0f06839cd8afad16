/*
 * Turns control changes into an action's phases and its started, performed and canceled callbacks.
 * OnControlChanged is the way in: a binding with interactions gives each an InteractionContext
 * that calls back into the action, and one without goes through ProcessDefault. Both routes lead
 * to Start, Perform and Cancel, which set the phase before Fire runs the handlers. activeControl_
 * and activeBinding_ say where the value comes from, while drivingBinding_ and drivingInteraction_
 * say who may move the phase on. Handlers may change the action, so state is tested again after
 * callbacks.
 */
#include "platform/input/InputAction.h"

#include "platform/core/Time.h"
#include "platform/input/ButtonControl.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputControl.h"

namespace hexmoor::platform {

const char* InputActionPhaseName(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled: return "Disabled";
        case InputActionPhase::Waiting: return "Waiting";
        case InputActionPhase::Started: return "Started";
        case InputActionPhase::Performed: return "Performed";
        case InputActionPhase::Canceled: return "Canceled";
    }
    return "?";
}

// Routes an interaction's requests to the action, on behalf of one binding and interaction.
class InputAction::InteractionContext final : public InputInteraction::Context {
public:
    // The magnitude is taken once here, so an interaction sees the same figure throughout one
    // Process call.
    InteractionContext(InputAction& action, int binding, InputControl* control, int interaction)
        : action_(action), binding_(binding), control_(control), interaction_(interaction),
          actuation_(action.Magnitude(binding, control)) {}

    float actuation() const override { return actuation_; }
    // Progress owned by another binding or interaction reads as not started.
    bool isStarted() const override { return drives() && action_.inProgress(); }
    void Started() override {
        if (mayDrive() && !action_.inProgress()) action_.Start(binding_, control_, interaction_);
    }
    void Performed() override {
        if (!mayDrive()) return;
        // False sends the phase back to Waiting once the handlers have run; the staying variant
        // below passes true and remains performed.
        action_.Perform(binding_, control_, interaction_, false);
    }
    void PerformedAndStayPerformed() override {
        if (mayDrive()) action_.Perform(binding_, control_, interaction_, true);
    }
    void Canceled() override {
        if (!drives() || !action_.inProgress()) return;
        // If another binding is still pressed, it takes the action over and no canceled callback
        // fires.
        if (!action_.HandOver(binding_)) action_.Cancel(control_);
    }

private:
    bool drives() const {
        return action_.drivingBinding_ == binding_ && action_.drivingInteraction_ == interaction_;
    }
    // Another binding's interaction owns the action until it completes.
    bool mayDrive() const { return !action_.inProgress() || drives(); }

    InputAction& action_;
    int binding_;
    InputControl* control_;
    int interaction_;
    float actuation_;
};

InputAction::InputAction(InputActionMap* map, std::string name, InputActionType type, std::string expectedControlType,
                         std::string id, std::string interactions, std::string processors, bool initialStateCheck)
    : map_(map), name_(std::move(name)), type_(type), expectedControlType_(std::move(expectedControlType)),
      id_(std::move(id)), interactions_(std::move(interactions)), processors_(std::move(processors)),
      initialStateCheck_(initialStateCheck) {}

InputAction::~InputAction() {
    // The map goes with its actions; no callbacks while tearing down.
    enabled_ = false;
}

std::vector<int> InputAction::bindingIndices() const { return map_->BindingsOf(this); }

// Lists controls in binding order. One reached through two bindings appears twice, since
// duplicates are not removed.
std::vector<InputControl*> InputAction::controls() const {
    std::vector<InputControl*> out;
    for (int b : bindingIndices())
        for (InputControl* c : map_->ControlsOf(b)) out.push_back(c);
    return out;
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    map_->OnActionEnabled(this, true);
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Done while enabled_ is still true and the active fields are still set, so the canceled
    // handlers get a complete context.
    if (inProgress()) Cancel(activeControl_);
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
    for (int b : bindingIndices())
        for (int i = 0; i < map_->InteractionCount(b); ++i) map_->InteractionOf(b, i)->Reset();
    activeControl_ = nullptr;
    activeBinding_ = -1;
    drivingInteraction_ = -1;
    drivingBinding_ = -1;
    pressed_ = false;
    map_->OnActionEnabled(this, false);
}

// Clears the same fields as Disable, and the frame stamps and start time as well, but fires no
// callback and leaves enabled_ as it is.
void InputAction::ResetStateSilently() {
    if (enabled_) phase_ = InputActionPhase::Waiting;
    activeControl_ = nullptr;
    activeBinding_ = -1;
    drivingInteraction_ = -1;
    drivingBinding_ = -1;
    pressed_ = false;
    pressedFrame_ = releasedFrame_ = performedFrame_ = -1;
    startTime_ = 0.0;
}

InputValue InputAction::ValueOf(int bindingIndex, const InputControl* control) const {
    return map_->Read(bindingIndex, control);
}

bool InputAction::IsPressed() const { return enabled_ && pressed_; }
bool InputAction::WasPressedThisFrame() const { return enabled_ && pressedFrame_ == Time::frameCount; }
bool InputAction::WasReleasedThisFrame() const { return enabled_ && releasedFrame_ == Time::frameCount; }
bool InputAction::WasPerformedThisFrame() const { return enabled_ && performedFrame_ == Time::frameCount; }

void InputAction::TrackPress(float magnitude) {
    const float pressPoint = ButtonControl::kDefaultPressPoint;
    if (!pressed_ && magnitude >= pressPoint) {
        pressed_ = true;
        pressedFrame_ = Time::frameCount;
    } else if (pressed_ && magnitude <= pressPoint * 0.75f) {
        pressed_ = false;
        releasedFrame_ = Time::frameCount;
    }
}

void InputAction::OnValueChanged(int bindingIndex, InputControl* control) {
    // The newest control drives the value, unless a stronger one holds a Value or Button action.
    if (type_ != InputActionType::PassThrough && inProgress() && activeControl_) return;
    activeControl_ = control;
    activeBinding_ = bindingIndex;
}

void InputAction::OnControlChanged(int bindingIndex, InputControl* control) {
    if (!enabled_) return;
    if (map_->InteractionCount(bindingIndex) > 0) {
        ProcessInteractions(bindingIndex, control);
        return;
    }
    ProcessDefault(bindingIndex, control);
}

void InputAction::ProcessInteractions(int bindingIndex, InputControl* control) {
    // While another binding drives, the value source and press state are left alone. The
    // interactions below still run, but the context turns their requests away.
    if (!inProgress() || drivingBinding_ == bindingIndex) {
        activeControl_ = control;
        activeBinding_ = bindingIndex;
        TrackPress(Magnitude(bindingIndex, control));
    }
    // enabled_ is tested on each round because a handler reached through Process may disable the
    // action.
    for (int i = 0; i < map_->InteractionCount(bindingIndex) && enabled_; ++i) {
        InteractionContext context(*this, bindingIndex, control, i);
        map_->InteractionOf(bindingIndex, i)->Process(context);
    }
}

bool InputAction::HandOver(int fromBinding) {
    // A Button or Value action held through two bindings stays held while either is pressed.
    if (type_ == InputActionType::PassThrough) return false;
    for (int b : bindingIndices()) {
        if (b == fromBinding) continue;
        for (InputControl* c : map_->ControlsOf(b)) {
            if (Magnitude(b, c) < ButtonControl::kDefaultPressPoint) continue;
            activeControl_ = c;
            activeBinding_ = drivingBinding_ = b;
            // The new binding's first interaction becomes the owner, or -1 if it has none, so that
            // its later Canceled request passes the drives check.
            drivingInteraction_ = map_->InteractionCount(b) > 0 ? 0 : -1;
            // TrackPress may just have recorded a release when the old control fell, so both of
            // its effects are undone here.
            if (!pressed_) {
                pressed_ = true;  // never released, as far as the action goes
                releasedFrame_ = -1;
            }
            return true;
        }
    }
    return false;
}

// Handles a binding without interactions, passing -1 as the interaction throughout. A pass-through
// action reports each change; the other types first settle which control drives.
void InputAction::ProcessDefault(int bindingIndex, InputControl* control) {
    if (type_ == InputActionType::PassThrough) {
        activeControl_ = control;
        activeBinding_ = bindingIndex;
        TrackPress(Magnitude(bindingIndex, control));
        Perform(bindingIndex, control, -1, true);
        return;
    }

    // Conflict resolution: the most actuated control drives a Value or Button action.
    float magnitude = Magnitude(bindingIndex, control);
    // The parts of one composite are one source, not rivals.
    const bool sameSource = activeControl_ == control || (activeBinding_ == bindingIndex && map_->IsComposite(bindingIndex));
    // With the active control at 0.8, a rival at 0.5 is ignored and one at 0.9 takes over.
    if (activeControl_ && !sameSource && inProgress()) {
        if (magnitude <= Magnitude(activeBinding_, activeControl_)) return;
    } else if (sameSource && inProgress()) {
        // The driving control itself changed, so a stronger one may replace it. If A drops to 0
        // while B is held at 1, B becomes the source and the action goes on instead of being
        // canceled. Raising magnitude along the way leaves the strongest control, the first one on
        // a tie.
        for (int b : bindingIndices())
            for (InputControl* other : map_->ControlsOf(b))
                if (other != control && Magnitude(b, other) > magnitude) {
                    bindingIndex = b;
                    control = other;
                    magnitude = Magnitude(b, other);
                }
    }
    activeControl_ = control;
    activeBinding_ = bindingIndex;
    TrackPress(magnitude);

    if (type_ == InputActionType::Value) {
        // Each change above zero reports performed again, so handlers follow the value; a return
        // to zero ends the action.
        if (magnitude > 0.0f) Perform(bindingIndex, control, -1, true);
        else if (inProgress()) Cancel(control);
        return;
    }
    // Button.
    const float pressPoint = ButtonControl::kDefaultPressPoint;
    // Traced from rest: 0.2 starts the action, 0.6 performs it, 0.9 reports nothing new, 0.3 drops
    // it to Started without a callback, 0.6 performs it again and 0 cancels it.
    if (magnitude >= pressPoint) {
        if (phase_ != InputActionPhase::Performed) Perform(bindingIndex, control, -1, true);
    } else if (magnitude <= 0.0f) {
        if (inProgress()) Cancel(control);
    } else if (phase_ == InputActionPhase::Waiting) {
        Start(bindingIndex, control, -1);
    } else if (phase_ == InputActionPhase::Performed && magnitude <= pressPoint * 0.75f) {
        phase_ = InputActionPhase::Started;  // below the release point but not at rest
    }
}

void InputAction::Start(int bindingIndex, InputControl* control, int interaction) {
    activeControl_ = control;
    activeBinding_ = bindingIndex;
    drivingBinding_ = bindingIndex;
    drivingInteraction_ = interaction;
    startTime_ = Time::unscaledTime;
    phase_ = InputActionPhase::Started;
    Fire(InputActionPhase::Started, control);
}

void InputAction::Perform(int bindingIndex, InputControl* control, int interaction, bool stay) {
    // Reporting performed from rest passes through started first, except for pass-through actions
    // without an interaction, which only ever report performed.
    if (!inProgress()) {
        if (type_ == InputActionType::PassThrough && interaction < 0) {
            // Start is skipped on this path, so the start time has to be stamped here.
            startTime_ = Time::unscaledTime;
            drivingInteraction_ = -1;
            drivingBinding_ = -1;
        } else {
            Start(bindingIndex, control, interaction);
            if (!enabled_ || phase_ != InputActionPhase::Started) return;  // a started handler changed things
        }
    }
    activeControl_ = control;
    activeBinding_ = bindingIndex;
    drivingBinding_ = bindingIndex;
    drivingInteraction_ = interaction;
    phase_ = InputActionPhase::Performed;
    performedFrame_ = Time::frameCount;
    Fire(InputActionPhase::Performed, control);
    // Goes back to rest only if the handlers left the phase alone; one that disabled the action
    // has already set its own.
    if (!stay && enabled_ && phase_ == InputActionPhase::Performed) {
        phase_ = InputActionPhase::Waiting;
        drivingInteraction_ = -1;
        drivingBinding_ = -1;
    }
}

void InputAction::Cancel(InputControl* control) {
    phase_ = InputActionPhase::Canceled;
    Fire(InputActionPhase::Canceled, control);
    // A canceled handler may have disabled or restarted the action, and the phase it set is then
    // kept.
    if (phase_ == InputActionPhase::Canceled) phase_ = enabled_ ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    // Cleared after Fire, which needs the driving interaction to put its name into the context.
    drivingInteraction_ = -1;
    drivingBinding_ = -1;
}

// The binding and interaction come from the fields, not from arguments, so callers must set these
// before firing.
void InputAction::Fire(InputActionPhase phase, InputControl* control) {
    CallbackContext context;
    context.action = this;
    context.control = control;
    context.phase = phase;
    context.startTime = startTime_;
    context.time = Time::unscaledTime;
    context.bindingIndex = activeBinding_;
    // At -1 no interaction drives, and the context keeps its default for the name.
    if (drivingInteraction_ >= 0)
        if (InputInteraction* i = map_->InteractionOf(activeBinding_, drivingInteraction_)) context.interaction = i->name();
    switch (phase) {
        case InputActionPhase::Started: started.Invoke(context); break;
        case InputActionPhase::Performed: performed.Invoke(context); break;
        case InputActionPhase::Canceled: canceled.Invoke(context); break;
        default: break;
    }
}

}  // namespace hexmoor::platform
