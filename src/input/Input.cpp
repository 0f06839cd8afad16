/*
 * Loads the action definition, looks up its touch map and actions, and forwards calls to the
 * asset. The constructor fills raw pointers into the asset; a failed lookup leaves null, and the
 * forwarding methods do nothing or answer with an empty result when there is no asset. Handlers
 * attached through TouchActions are recorded as subscription tokens, which have to be given back
 * before the asset is destroyed.
 */
#include "input/Input.h"

#include <iterator>
#include <string>

#include "input/InputDefinition.h"
#include "platform/core/Log.h"

namespace hexmoor::input {

using platform::InputAction;
using platform::Log;

namespace {

// A map or action the definition must have; its absence is a configuration error of the build.
template <class T>
T* Required(T* found, std::string_view what) {
    // Logs and passes the null on, so one missing action does not stop the lookup of the others.
    if (!found) Log::Error(std::string("Input: the action definition has no ") + std::string(what));
    return found;
}

}  // namespace

Input::Input() : asset_(platform::InputActionAsset::FromJson(InputDefinition::Text(), InputDefinition::kFile)) {
    if (!asset_) return;  // FromJson logged why
    m_Touch = Required(asset_->FindActionMap(InputDefinition::kMap), "map \"Touch\"");
    if (!m_Touch) return;
    // Pointers to members let one loop fill the fields. Entry i must belong to name i of
    // InputDefinition::kActions: the static_assert compares only the counts, so a swapped pair
    // would compile and put the wrong action into a field.
    InputAction* Input::*const fields[] = {&Input::m_Touch_TouchInput,          &Input::m_Touch_TouchPress,
                                           &Input::m_Touch_TouchPosition,       &Input::m_Touch_PrimoryContact,
                                           &Input::m_Touch_PrimoryPosition,     &Input::m_Touch_PrimaryFingerPosition,
                                           &Input::m_Touch_SecondaryFingerPosition, &Input::m_Touch_SecondaryTouchContact,
                                           &Input::m_Touch_PrimoryTouchContact};
    static_assert(std::size(fields) == InputDefinition::kActions.size());
    for (size_t i = 0; i < std::size(fields); ++i) {
        const std::string_view name = InputDefinition::kActions[i];
        this->*fields[i] = Required(m_Touch->FindAction(name), "action \"Touch/" + std::string(name) + "\"");
    }
}

Input::~Input() { Dispose(); }

void Input::Dispose() {
    // Must come before the reset, because the stored tokens refer to actions that go away with the
    // asset. A second call finds an empty list and null pointers and changes nothing, so the
    // destructor may follow an explicit Dispose.
    DetachCallbacks();
    m_Touch = nullptr;
    m_Touch_TouchInput = m_Touch_TouchPress = m_Touch_TouchPosition = nullptr;
    m_Touch_PrimoryContact = m_Touch_PrimoryPosition = m_Touch_PrimaryFingerPosition = nullptr;
    m_Touch_SecondaryFingerPosition = m_Touch_SecondaryTouchContact = m_Touch_PrimoryTouchContact = nullptr;
    asset_.reset();
}

void Input::Enable() {
    if (asset_) asset_->Enable();
}
void Input::Disable() {
    if (asset_) asset_->Disable();
}
bool Input::Contains(const InputAction* action) const { return asset_ && asset_->Contains(action); }
InputAction* Input::FindAction(std::string_view nameOrId) const { return asset_ ? asset_->FindAction(nameOrId) : nullptr; }
// Without an asset the answer is -1 and action is left untouched.
int Input::FindBinding(const platform::InputBinding& mask, InputAction** action) const {
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}
std::vector<InputAction*> Input::actions() const { return asset_ ? asset_->actions() : std::vector<InputAction*>{}; }
std::vector<platform::InputBinding> Input::bindings() const {
    return asset_ ? asset_->bindings() : std::vector<platform::InputBinding>{};
}
const std::string& Input::bindingMask() const {
    // The method returns a reference, so the empty answer needs an object that outlives the call.
    static const std::string none;
    return asset_ ? asset_->bindingMask() : none;
}
void Input::SetBindingMask(std::string group) {
    if (asset_) asset_->SetBindingMask(std::move(group));
}
const std::optional<std::vector<platform::InputDevice*>>& Input::devices() const {
    static const std::optional<std::vector<platform::InputDevice*>> none;
    return asset_ ? asset_->devices() : none;
}
void Input::SetDevices(std::optional<std::vector<platform::InputDevice*>> devices) {
    if (asset_) asset_->SetDevices(std::move(devices));
}
const std::vector<platform::InputControlScheme>& Input::controlSchemes() const {
    static const std::vector<platform::InputControlScheme> none;
    return asset_ ? asset_->controlSchemes() : none;
}

void Input::TouchActions::Enable() const {
    if (wrapper_->m_Touch) wrapper_->m_Touch->Enable();
}
void Input::TouchActions::Disable() const {
    if (wrapper_->m_Touch) wrapper_->m_Touch->Disable();
}
bool Input::TouchActions::enabled() const { return wrapper_->m_Touch && wrapper_->m_Touch->enabled(); }
void Input::TouchActions::SetCallbacks(ITouchActions* instance) const {
    // Detaching first keeps one handler registered at a time; with null the attach step stops
    // early and nothing is subscribed.
    wrapper_->DetachCallbacks();
    wrapper_->AttachCallbacks(instance);
}

void Input::DetachCallbacks() {
    for (auto& [action, tokens] : callbackTokens_) {
        // The tokens lie in the order AttachCallbacks stored them: started, performed, canceled.
        action->started.Unsubscribe(tokens[0]);
        action->performed.Unsubscribe(tokens[1]);
        action->canceled.Unsubscribe(tokens[2]);
    }
    callbackTokens_.clear();
    m_TouchActionsCallbackInterface = nullptr;
}

void Input::AttachCallbacks(ITouchActions* instance) {
    m_TouchActionsCallbackInterface = instance;
    if (!instance) return;
    using Handler = void (ITouchActions::*)(const ITouchActions::Context&);
    // Pairs each action with its handler method; a new action needs a row here as well as a field
    // and a name.
    const std::pair<InputAction*, Handler> table[] = {
        {m_Touch_TouchInput, &ITouchActions::OnTouchInput},
        {m_Touch_TouchPress, &ITouchActions::OnTouchPress},
        {m_Touch_TouchPosition, &ITouchActions::OnTouchPosition},
        {m_Touch_PrimoryContact, &ITouchActions::OnPrimoryContact},
        {m_Touch_PrimoryPosition, &ITouchActions::OnPrimoryPosition},
        {m_Touch_PrimaryFingerPosition, &ITouchActions::OnPrimaryFingerPosition},
        {m_Touch_SecondaryFingerPosition, &ITouchActions::OnSecondaryFingerPosition},
        {m_Touch_SecondaryTouchContact, &ITouchActions::OnSecondaryTouchContact},
        {m_Touch_PrimoryTouchContact, &ITouchActions::OnPrimoryTouchContact},
    };
    for (const auto& entry : table) {
        auto* action = entry.first;
        // An action the definition lacks is null here and gets no handler.
        if (!action) continue;
        // Captures instance as a bare pointer, so the handler has to stay alive until SetCallbacks
        // replaces it or Dispose detaches it. The method pointer is copied because table ends with
        // this call.
        auto call = [instance, handler = entry.second](const ITouchActions::Context& c) { (instance->*handler)(c); };
        callbackTokens_.push_back({action, {action->started.Subscribe(call), action->performed.Subscribe(call),
                                            action->canceled.Subscribe(call)}});
    }
}

}  // namespace hexmoor::input
