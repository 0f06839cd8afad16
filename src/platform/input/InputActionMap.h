#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputInteraction.h"
#include "platform/input/InputProcessor.h"

namespace hexmoor::platform {

class InputActionAsset;
class InputControl;
class InputDevice;

// A named set of actions and the bindings that drive them. Bindings are resolved to controls when
// an action is enabled (and again after the devices or the asset's binding mask change).
class InputActionMap {
public:
    explicit InputActionMap(std::string name, std::string id = "", InputActionAsset* asset = nullptr);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionAsset* asset() const { return asset_; }
    const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    // By name (case-insensitive, as definitions are matched) or by id.
    InputAction* FindAction(std::string_view nameOrId) const;

    InputAction& AddAction(std::string name, InputActionType type, std::string expectedControlType = "",
                           std::string id = "", std::string interactions = "", std::string processors = "",
                           bool initialStateCheck = false);
    // Returns false (logged) when the binding names no action of this map.
    bool AddBinding(InputBinding binding);

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool enabled() const;

    // Binding-mask group applied on top of the asset's ("" = none).
    const std::string& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::string group);

    // Called by the input system.
    void UpdateValues(const std::vector<InputControl*>& changed);
    void OnControlsChanged(const std::vector<InputControl*>& changed);
    void RunInitialStateCheck();
    void ResetStateSilently();

    // Called by its actions.
    void OnActionEnabled(InputAction* action, bool enabled);
    std::vector<InputControl*> ControlsOf(int bindingIndex);
    InputInteraction* InteractionOf(int bindingIndex, int interaction);
    int InteractionCount(int bindingIndex);
    InputValue Process(int bindingIndex, InputValue value) const;
    // The value a binding gives from one of its controls: the control's own, or its composite's.
    InputValue Read(int bindingIndex, const InputControl* control) const;
    bool IsComposite(int bindingIndex) const {
        return bindingIndex >= 0 && static_cast<size_t>(bindingIndex) < states_.size() &&
               states_[static_cast<size_t>(bindingIndex)].composite != Composite::None;
    }
    std::vector<int> BindingsOf(const InputAction* action) const;
    void ResolveIfNeeded();
    void Invalidate() { resolvedGeneration_ = 0; }

private:
    // Composites combine the buttons or axes of their parts: 2DVector (up, down, left, right; mode
    // 0 digital normalized, 1 digital, 2 analog; Dpad is mode 1) and 1DAxis (negative, positive).
    enum class Composite { None, Vector2D, Axis1D };
    struct BindingState {
        InputAction* action = nullptr;
        std::vector<InputControl*> controls;  // of a composite: every part's
        Composite composite = Composite::None;
        int compositeMode = 0;
        std::vector<std::vector<InputControl*>> parts;
        std::vector<std::unique_ptr<InputInteraction>> interactions;
        std::vector<InputProcessor> processors;
    };
    void Resolve();
    bool ResolveComposite(size_t bindingIndex, const std::vector<InputDevice*>& devices, const std::string& group);
    std::string Describe(size_t bindingIndex) const;

    std::string name_;
    std::string id_;
    InputActionAsset* asset_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    std::vector<InputBinding> bindings_;
    std::vector<BindingState> states_;
    std::string bindingMask_;
    uint64_t resolvedGeneration_ = 0;
    uint64_t resolvedRevision_ = 0;
    bool registered_ = false;
    bool compositeOpen_ = false;  // the last binding added was a composite: parts may follow
};

}  // namespace hexmoor::platform
