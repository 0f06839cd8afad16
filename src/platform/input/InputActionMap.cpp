/*
 * Connects the bindings of a map to the controls of the present devices and passes control changes
 * on to the actions. Resolve builds one state per binding, at the same index, with its action,
 * controls, interactions and processors; the other methods work from those states by index.
 * ResolveIfNeeded rebuilds them when the devices, the asset's revision or the bindings have
 * changed. For changed controls, UpdateValues refreshes the actions' values and OnControlsChanged
 * runs their phases, while Read computes a binding's value on demand. The map is registered with
 * the input system only while at least one of its actions is enabled.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputControl.h"
#include "platform/input/InputControlPath.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputSystem.h"
#include "platform/input/NamedParameters.h"

namespace hexmoor::platform {

namespace {
// The size test comes first because std::equal reads as many characters from `b` as `a` has. The
// casts are needed because std::tolower is undefined for negative char values.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether a control of this kind may drive an action that expects `expected`.
bool Accepts(const std::string& expected, ControlKind kind) {
    if (expected.empty() || EqualsIgnoreCase(expected, "Any")) return true;
    if (EqualsIgnoreCase(expected, "Button") || EqualsIgnoreCase(expected, "Key")) return kind == ControlKind::Button;
    // A button can stand in for an axis, as it reads as a magnitude, but an axis cannot stand in
    // for a button.
    if (EqualsIgnoreCase(expected, "Axis") || EqualsIgnoreCase(expected, "Analog"))
        return kind == ControlKind::Axis || kind == ControlKind::Button;
    if (EqualsIgnoreCase(expected, "Digital")) return kind == ControlKind::Button || kind == ControlKind::Integer;
    if (EqualsIgnoreCase(expected, "Integer")) return kind == ControlKind::Integer;
    if (EqualsIgnoreCase(expected, "Double")) return kind == ControlKind::Double || kind == ControlKind::Axis;
    if (EqualsIgnoreCase(expected, "Vector2") || EqualsIgnoreCase(expected, "Stick") || EqualsIgnoreCase(expected, "Dpad"))
        return kind == ControlKind::Vector2;
    if (EqualsIgnoreCase(expected, "Touch")) return kind == ControlKind::Touch;
    // A type name not listed above restricts nothing, so such an action takes controls of every
    // kind.
    return true;
}
}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id, InputActionAsset* asset)
    : name_(std::move(name)), id_(std::move(id)), asset_(asset) {}

InputActionMap::~InputActionMap() {
    // The input system was given a raw pointer to this map, which has to be withdrawn before the
    // object goes away.
    if (registered_) InputSystem::Existing().UnregisterMap(this);
}

// Names ignore case but ids must match exactly. A "Map/Action" form isn't understood here; callers
// cut off the part before the slash first.
InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& a : actions_)
        if (EqualsIgnoreCase(a->name(), nameOrId) || (!a->id().empty() && a->id() == nameOrId)) return a.get();
    return nullptr;
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControlType,
                                       std::string id, std::string interactions, std::string processors,
                                       bool initialStateCheck) {
    actions_.push_back(std::make_unique<InputAction>(this, std::move(name), type, std::move(expectedControlType),
                                                     std::move(id), std::move(interactions), std::move(processors),
                                                     initialStateCheck));
    Invalidate();
    return *actions_.back();
}

bool InputActionMap::AddBinding(InputBinding binding) {
    if (binding.isPartOfComposite) {
        // A part belongs to the composite before it, whatever action it names.
        if (!compositeOpen_) {
            Log::Warning("Input action map '" + name_ + "': composite part '" + binding.path +
                         "' follows no composite binding, ignored");
            return false;
        }
        bindings_.push_back(std::move(binding));
        Invalidate();
        return true;
    }
    // Closed before the checks below, so that when a composite is refused its parts are refused as
    // well, instead of joining an earlier composite.
    compositeOpen_ = false;
    std::string_view target = binding.action;
    // In a map named "Menu", "Menu/Submit" is cut to "Submit". A prefix naming another map empties
    // the target, which the next test refuses.
    if (const size_t slash = target.find('/'); slash != std::string_view::npos) {
        if (!EqualsIgnoreCase(target.substr(0, slash), name_)) target = {};
        else target.remove_prefix(slash + 1);
    }
    if (target.empty() || !FindAction(target)) {
        Log::Warning("Input action map '" + name_ + "': binding '" + binding.path + "' names no action of the map ('" +
                     binding.action + "'), ignored");
        return false;
    }
    // `target` views the text inside `binding` and this flag is read from it too, so the move has
    // to come last.
    compositeOpen_ = binding.isComposite;
    bindings_.push_back(std::move(binding));
    Invalidate();
    return true;
}

std::string InputActionMap::Describe(size_t i) const {
    return "Input action map '" + name_ + "', binding " + std::to_string(i) + " ('" + bindings_[i].path + "' of '" +
           bindings_[i].action + "')";
}

// Rebuilds all states from scratch. Problems in a binding are logged and cost only that binding,
// or the control, interaction or processor concerned. Pointers to interactions obtained earlier
// are invalid afterwards.
void InputActionMap::Resolve() {
    InputSystem& input = InputSystem::Get();
    const auto all = input.devices();
    std::vector<InputDevice*> devices(all.begin(), all.end());
    std::string group;
    if (asset_) {
        if (asset_->devices()) {
            const auto& allowed = *asset_->devices();
            // The asset's list only narrows the present devices: a listed device that is not
            // connected is not bound.
            std::erase_if(devices, [&](InputDevice* d) { return std::find(allowed.begin(), allowed.end(), d) == allowed.end(); });
        }
        group = asset_->bindingMask();
    }
    for (auto& s : states_)
        for (auto& i : s.interactions) i->Reset();
    states_.clear();
    // Every binding gets a state, parts included, so that an index means the same binding in
    // `bindings_` and `states_`.
    states_.resize(bindings_.size());
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        BindingState& s = states_[i];
        std::string_view target = b.action;
        if (const size_t slash = target.find('/'); slash != std::string_view::npos) target.remove_prefix(slash + 1);
        // The part's own state keeps a null action, which makes the update loops pass over it.
        if (b.isPartOfComposite) continue;  // read through its composite
        s.action = FindAction(target);
        if (!s.action) continue;
        std::string error;
        if (b.isComposite) {
            // The composite's own groups are not tested; each part is filtered by its groups
            // instead. Clearing the action on failure takes the whole composite out of play.
            if (!ResolveComposite(i, devices, group)) {
                s.action = nullptr;
                continue;
            }
        } else {
            // The asset's mask and the map's own mask must both admit the binding. A binding left
            // out here keeps its action but has no controls, so no change reaches it.
            if (!b.InGroup(group) || !b.InGroup(bindingMask_)) continue;
            auto controls = InputControlPath::Resolve(b.path, devices, &error);
            if (!error.empty()) Log::Warning(Describe(i) + ": " + error);
            for (InputControl* c : controls) {
                if (Accepts(s.action->expectedControlType(), c->kind())) s.controls.push_back(c);
                else
                    Log::Warning(Describe(i) + ": control " + c->path() + " is a " + ControlKindName(c->kind()) +
                                 ", the action expects " + s.action->expectedControlType() + "; skipped");
            }
        }
        std::vector<NamedParameters> defs;
        // The binding's list is parsed before the action's, and a failure in the first skips the
        // second. Interactions are still created from whatever `defs` holds by then.
        if (!NamedParameters::ParseList(b.interactions, defs, error) ||
            !NamedParameters::ParseList(s.action->interactions(), defs, error))
            Log::Warning(Describe(i) + ": " + error);
        for (const NamedParameters& d : defs) {
            std::string why;
            if (auto interaction = InputInteraction::Create(d, why)) s.interactions.push_back(std::move(interaction));
            else Log::Warning(Describe(i) + ": " + why + ", ignored");
        }
        std::string perr;
        s.processors = InputProcessor::ParseList(b.processors, perr);
        auto actionProcessors = InputProcessor::ParseList(s.action->processors(), perr);
        // The binding's processors go before those of the action, and Process applies them in this
        // order, each working on the result of the one before.
        s.processors.insert(s.processors.end(), actionProcessors.begin(), actionProcessors.end());
        if (!perr.empty()) Log::Warning(Describe(i) + ": " + perr);
    }
    // These stamps mark the states as current for ResolveIfNeeded. A map without an asset uses 0
    // on both sides of that comparison.
    resolvedGeneration_ = input.deviceGeneration();
    resolvedRevision_ = asset_ ? asset_->revision() : 0;
}

// For a composite, `path` holds not a control path but the composite's name and parameters, and
// exactly one such entry is allowed. False means that the binding must not be used; the reason is
// logged here.
bool InputActionMap::ResolveComposite(size_t i, const std::vector<InputDevice*>& devices, const std::string& group) {
    BindingState& s = states_[i];
    std::vector<NamedParameters> defs;
    std::string error;
    if (!NamedParameters::ParseList(bindings_[i].path, defs, error) || defs.size() != 1) {
        Log::Warning(Describe(i) + ": bad composite '" + bindings_[i].path + "', ignored");
        return false;
    }
    const NamedParameters& def = defs[0];
    std::vector<std::string> parts;
    ControlKind kind = ControlKind::Vector2;
    if (EqualsIgnoreCase(def.name, "2DVector") || EqualsIgnoreCase(def.name, "Dpad")) {
        s.composite = Composite::Vector2D;
        // The order is a contract with Read, which takes parts by position: 0 up, 1 down, 2 left,
        // 3 right. For the one-dimensional case 0 is negative and 1 is positive.
        parts = {"up", "down", "left", "right"};
        // The two names differ only in their default: 0 scales diagonals to length 1, 1 leaves
        // them longer. Mode 2 keeps analog levels.
        float mode = EqualsIgnoreCase(def.name, "Dpad") ? 1.0f : 0.0f;
        def.Number("mode", mode);
        s.compositeMode = static_cast<int>(mode);
    } else if (EqualsIgnoreCase(def.name, "1DAxis") || EqualsIgnoreCase(def.name, "Axis")) {
        s.composite = Composite::Axis1D;
        parts = {"negative", "positive"};
        kind = ControlKind::Axis;
    } else {
        Log::Warning(Describe(i) + ": unknown composite '" + def.name + "', ignored");
        return false;
    }
    // What counts is the kind the composite produces, not that of its parts; this is how four
    // buttons can drive a Vector2 action.
    if (!Accepts(s.action->expectedControlType(), kind)) {
        Log::Warning(Describe(i) + ": the composite gives a " + ControlKindName(kind) + ", the action expects " +
                     s.action->expectedControlType() + "; ignored");
        return false;
    }
    s.parts.assign(parts.size(), {});
    // Parts are the unbroken run after the composite: for a composite at index 2 with parts at 3
    // to 6, the loop ends at 7. Several bindings may fill the same part, for example two keys for
    // "up".
    for (size_t j = i + 1; j < bindings_.size() && bindings_[j].isPartOfComposite; ++j) {
        const InputBinding& part = bindings_[j];
        auto it = std::find_if(parts.begin(), parts.end(), [&](const std::string& p) { return EqualsIgnoreCase(p, part.name); });
        if (it == parts.end()) {
            Log::Warning(Describe(j) + ": '" + part.name + "' is no part of " + def.name + ", ignored");
            continue;
        }
        if (!part.InGroup(group) || !part.InGroup(bindingMask_)) continue;
        auto controls = InputControlPath::Resolve(part.path, devices, &error);
        if (!error.empty()) Log::Warning(Describe(j) + ": " + error);
        auto& into = s.parts[static_cast<size_t>(it - parts.begin())];
        for (InputControl* c : controls) {
            if (c->kind() == ControlKind::Button || c->kind() == ControlKind::Axis) {
                into.push_back(c);
                // Stored twice on purpose: the part's list lets Read compute the value, while the
                // flat list lets a change of any part trigger the composite's binding.
                s.controls.push_back(c);
            } else {
                Log::Warning(Describe(j) + ": control " + c->path() + " cannot be a composite part; skipped");
            }
        }
    }
    // Also true when no part matched or passed the masks; the composite then simply has no
    // controls.
    return true;
}

// `control` is used only for plain bindings and for an index out of range, where the raw value is
// returned; it must not be null then. A composite reads all its parts, whichever of them changed.
InputValue InputActionMap::Read(int bindingIndex, const InputControl* control) const {
    if (bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= states_.size()) return InputValue::Read(*control);
    const BindingState& s = states_[static_cast<size_t>(bindingIndex)];
    if (s.composite == Composite::None) return Process(bindingIndex, InputValue::Read(*control));
    // Several controls on one part don't add up; the largest magnitude counts, and a part without
    // controls gives 0.
    auto strongest = [&](size_t part) {
        float m = 0.0f;
        for (const InputControl* c : s.parts[part]) m = std::max(m, c->magnitude());
        return m;
    };
    InputValue v;
    if (s.composite == Composite::Axis1D) {
        v.kind = ControlKind::Axis;
        // Opposite sides cancel: positive at 0.75 and negative at 0.25 give 0.5, and both fully
        // pressed give 0.
        v.scalar = strongest(1) - strongest(0);
    } else {
        v.kind = ControlKind::Vector2;
        auto level = [&](size_t part) {
            const float m = strongest(part);
            return s.compositeMode == 2 ? m : (m >= 0.5f ? 1.0f : 0.0f);  // analog, or digital
        };
        v.vector = {level(3) - level(2), level(0) - level(1)};
        // Up and right together give (1, 1), scaled here to about (0.71, 0.71) so that diagonals
        // are no stronger than straight directions. The length test avoids normalizing a zero
        // vector, as when nothing or only opposite parts are pressed.
        if (s.compositeMode == 0 && glm::length(v.vector) > 0.0f) v.vector = glm::normalize(v.vector);
    }
    return Process(bindingIndex, v);
}

// Called at the start of the methods that walk the controls, so that they don't use controls of a
// device set that has since changed. When nothing changed it costs only a few comparisons.
void InputActionMap::ResolveIfNeeded() {
    if (resolvedGeneration_ != InputSystem::Get().deviceGeneration() ||
        resolvedRevision_ != (asset_ ? asset_->revision() : 0) || states_.size() != bindings_.size())
        Resolve();
}

// Applies on top of the asset's mask rather than replacing it. A disabled map resolves later, when
// it is next needed.
void InputActionMap::SetBindingMask(std::string group) {
    bindingMask_ = std::move(group);
    Invalidate();
    if (enabled()) ResolveIfNeeded();
}

std::vector<InputControl*> InputActionMap::ControlsOf(int bindingIndex) {
    ResolveIfNeeded();
    if (bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= states_.size()) return {};
    return states_[static_cast<size_t>(bindingIndex)].controls;
}

// Works on the states as they stand and does not resolve, unlike ControlsOf. An index without a
// state counts as having no interactions.
int InputActionMap::InteractionCount(int bindingIndex) {
    if (bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= states_.size()) return 0;
    return static_cast<int>(states_[static_cast<size_t>(bindingIndex)].interactions.size());
}

// The states own the interaction, so the pointer lasts until the next Resolve. Index -1, which an
// action uses for its default behaviour, gives null.
InputInteraction* InputActionMap::InteractionOf(int bindingIndex, int interaction) {
    if (interaction < 0 || interaction >= InteractionCount(bindingIndex)) return nullptr;
    return states_[static_cast<size_t>(bindingIndex)].interactions[static_cast<size_t>(interaction)].get();
}

InputValue InputActionMap::Process(int bindingIndex, InputValue value) const {
    if (bindingIndex < 0 || static_cast<size_t>(bindingIndex) >= states_.size()) return value;
    for (const InputProcessor& p : states_[static_cast<size_t>(bindingIndex)].processors) value = p.Apply(value);
    return value;
}

// A binding may refer to its action by name in any case, by id or with a map prefix, so the
// looked-up action is compared instead of the text.
std::vector<int> InputActionMap::BindingsOf(const InputAction* action) const {
    std::vector<int> out;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        std::string_view target = bindings_[i].action;
        if (const size_t slash = target.find('/'); slash != std::string_view::npos) target.remove_prefix(slash + 1);
        if (FindAction(target) == action) out.push_back(static_cast<int>(i));
    }
    return out;
}

void InputActionMap::Enable() {
    for (auto& a : actions_) a->Enable();
}

void InputActionMap::Disable() {
    for (auto& a : actions_) a->Disable();
}

bool InputActionMap::enabled() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return a->enabled(); });
}

// Registers the map with its first enabled action and removes it with its last. On disabling, the
// action must already report itself as disabled when this is called, or the map would still count
// as enabled and stay registered.
void InputActionMap::OnActionEnabled(InputAction* action, bool enabled) {
    InputSystem& input = InputSystem::Get();
    if (enabled) {
        ResolveIfNeeded();
        if (!registered_) {
            input.RegisterMap(this);
            registered_ = true;
        }
        // A control already held when the action is enabled produces no change of its own, so the
        // action would stay idle until the control moved. The check lets it start from the held
        // state.
        if (action->type() == InputActionType::Value || action->initialStateCheck()) input.RequestInitialStateCheck(this);
    } else if (registered_ && !this->enabled()) {
        input.UnregisterMap(this);
        registered_ = false;
    }
}

// Makes no phase changes itself. Having this as a separate pass over all bindings lets a callback
// run later by OnControlsChanged read any other action with its new value.
void InputActionMap::UpdateValues(const std::vector<InputControl*>& changed) {
    ResolveIfNeeded();
    for (size_t i = 0; i < states_.size(); ++i) {
        BindingState& s = states_[i];
        if (!s.action || !s.action->enabled()) continue;
        // For a composite the controls are those of its parts, but the index passed is that of the
        // composite. Two parts changing together cause two calls.
        for (InputControl* c : s.controls)
            if (std::find(changed.begin(), changed.end(), c) != changed.end()) s.action->OnValueChanged(static_cast<int>(i), c);
    }
}

void InputActionMap::OnControlsChanged(const std::vector<InputControl*>& changed) {
    ResolveIfNeeded();
    // Bindings in definition order, so callbacks follow the order the definition gives.
    for (size_t i = 0; i < states_.size(); ++i) {
        BindingState& s = states_[i];
        // Tested again for each binding, so an action that a callback has just disabled gets no
        // calls from its later bindings.
        if (!s.action || !s.action->enabled()) continue;
        for (InputControl* c : s.controls)
            if (std::find(changed.begin(), changed.end(), c) != changed.end()) s.action->OnControlChanged(static_cast<int>(i), c);
    }
}

void InputActionMap::RunInitialStateCheck() {
    ResolveIfNeeded();
    for (size_t i = 0; i < states_.size(); ++i) {
        BindingState& s = states_[i];
        // An action already in progress is left alone. If the first of two held bindings starts
        // it, the second is passed over here, though held controls of the same binding are each
        // reported.
        if (!s.action || !s.action->enabled() || s.action->inProgress()) continue;
        if (s.action->type() != InputActionType::Value && !s.action->initialStateCheck()) continue;
        // A control at rest is not reported, so the check never starts an action from a zero
        // magnitude.
        for (InputControl* c : s.controls)
            if (c->magnitude() > 0.0f) s.action->OnControlChanged(static_cast<int>(i), c);
    }
}

void InputActionMap::ResetStateSilently() {
    for (auto& a : actions_) a->ResetStateSilently();
    // The states go stale too, so that the next ResolveIfNeeded replaces the interactions along
    // with any progress they hold.
    Invalidate();
}

}  // namespace hexmoor::platform
