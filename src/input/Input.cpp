#include "input/Input.h"

#include <string>

#include "platform/core/Log.h"

namespace hexmoor::input {

using platform::InputAction;
using platform::Log;

const std::string_view Input::kDefinition = R"json({
    "name": "Input",
    "maps": [
        {
            "name": "Touch",
            "id": "5b0c5a0e-3f1d-4a47-9a7e-2f6d1c0b8a01",
            "actions": [
                {
                    "name": "Touch Input",
                    "type": "PassThrough",
                    "id": "0c1f7a52-6d7e-4b1a-8f0e-9d6b2a3c4e10",
                    "expectedControlType": "",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "TouchPress",
                    "type": "Button",
                    "id": "1d2e8b63-7e8f-4c2b-9a1f-ae7c3b4d5f21",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "TouchPosition",
                    "type": "PassThrough",
                    "id": "2e3f9c74-8f90-4d3c-ab20-bf8d4c5e6032",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "PrimoryContact",
                    "type": "PassThrough",
                    "id": "3f40ad85-90a1-4e4d-bc31-c09e5d6f7143",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "PrimoryPosition",
                    "type": "PassThrough",
                    "id": "4051be96-a1b2-4f5e-8d42-d1af6e708254",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": false
                },
                {
                    "name": "PrimaryFingerPosition",
                    "type": "Value",
                    "id": "5162cfa7-b2c3-406f-9e53-e2b07f819365",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "SecondaryFingerPosition",
                    "type": "Value",
                    "id": "6273d0b8-c3d4-4170-af64-f3c1809a2476",
                    "expectedControlType": "Vector2",
                    "processors": "",
                    "interactions": "",
                    "initialStateCheck": true
                },
                {
                    "name": "SecondaryTouchContact",
                    "type": "Button",
                    "id": "7384e1c9-d4e5-4281-b075-04d291ab3587",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                },
                {
                    "name": "PrimoryTouchContact",
                    "type": "Button",
                    "id": "8495f2da-e5f6-4392-8186-15e3a2bc4698",
                    "expectedControlType": "Button",
                    "processors": "",
                    "interactions": "Press",
                    "initialStateCheck": false
                }
            ],
            "bindings": [
                {
                    "name": "",
                    "id": "95a603eb-f607-44a3-9297-26f4b3cd57a9",
                    "path": "<Touchscreen>/primaryTouch",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Touch Input",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "a6b714fc-0718-45b4-a3a8-37a5c4de68ba",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "Touch Input",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "b7c8250d-1829-46c5-b4b9-48b6d5ef79cb",
                    "path": "<Touchscreen>/primaryTouch/press",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPress",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "c8d9361e-293a-47d6-85ca-59c7e6f08adc",
                    "path": "<Mouse>/press",
                    "interactions": "Press",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPress",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "d9ea472f-3a4b-48e7-96db-6ad8f701bbed",
                    "path": "<Touchscreen>/primaryTouch/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "eafb5830-4b5c-49f8-a7ec-7be90812ccfe",
                    "path": "<Mouse>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "TouchPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "fb0c6941-5c6d-4a09-b8fd-8cfa1923ddf0",
                    "path": "<Touchscreen>/primaryTouch/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimoryContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "0c1d7a52-6d7e-4b1a-89fe-9d0b2a340e01",
                    "path": "<Mouse>/leftButton",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimoryContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "1d2e8b63-7e8f-4c2b-9a0f-ae1c3b451f12",
                    "path": "<Touchscreen>/primaryTouch/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimoryPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "2e3f9c74-8f90-4d3c-ab1f-bf2d4c562f23",
                    "path": "<Mouse>/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimoryPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "3f40ad85-90a1-4e4d-bc2f-c03e5d673f34",
                    "path": "<Touchscreen>/touch0/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimaryFingerPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "4051be96-a1b2-4f5e-8d3f-d14f6e784f45",
                    "path": "<Touchscreen>/touch1/position",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "SecondaryFingerPosition",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "5162cfa7-b2c3-406f-9e4f-e25f7f895f56",
                    "path": "<Touchscreen>/touch1/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "SecondaryTouchContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                },
                {
                    "name": "",
                    "id": "6273d0b8-c3d4-4170-af5f-f36f809a6f67",
                    "path": "<Touchscreen>/touch0/press",
                    "interactions": "",
                    "processors": "",
                    "groups": "",
                    "action": "PrimoryTouchContact",
                    "isComposite": false,
                    "isPartOfComposite": false
                }
            ]
        }
    ],
    "controlSchemes": []
})json";

namespace {

// A map or action the definition must have; its absence is a configuration error of the build.
template <class T>
T* Required(T* found, std::string_view what) {
    if (!found) Log::Error(std::string("Input: the action definition has no ") + std::string(what));
    return found;
}

}  // namespace

Input::Input() : asset_(platform::InputActionAsset::FromJson(kDefinition, "Input")) {
    if (!asset_) return;  // FromJson logged why
    m_Touch = Required(asset_->FindActionMap("Touch"), "map \"Touch\"");
    if (!m_Touch) return;
    auto action = [this](std::string_view name) {
        return Required(m_Touch->FindAction(name), "action \"Touch/" + std::string(name) + "\"");
    };
    m_Touch_TouchInput = action("Touch Input");
    m_Touch_TouchPress = action("TouchPress");
    m_Touch_TouchPosition = action("TouchPosition");
    m_Touch_PrimoryContact = action("PrimoryContact");
    m_Touch_PrimoryPosition = action("PrimoryPosition");
    m_Touch_PrimaryFingerPosition = action("PrimaryFingerPosition");
    m_Touch_SecondaryFingerPosition = action("SecondaryFingerPosition");
    m_Touch_SecondaryTouchContact = action("SecondaryTouchContact");
    m_Touch_PrimoryTouchContact = action("PrimoryTouchContact");
}

Input::~Input() { Dispose(); }

void Input::Dispose() {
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
int Input::FindBinding(const platform::InputBinding& mask, InputAction** action) const {
    return asset_ ? asset_->FindBinding(mask, action) : -1;
}
std::vector<InputAction*> Input::actions() const { return asset_ ? asset_->actions() : std::vector<InputAction*>{}; }
std::vector<platform::InputBinding> Input::bindings() const {
    return asset_ ? asset_->bindings() : std::vector<platform::InputBinding>{};
}
const std::string& Input::bindingMask() const {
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
    wrapper_->DetachCallbacks();
    wrapper_->AttachCallbacks(instance);
}

void Input::DetachCallbacks() {
    for (auto& [action, tokens] : callbackTokens_) {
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
    for (const auto& [action, handler] : table) {
        if (!action) continue;
        auto call = [instance, handler](const ITouchActions::Context& c) { (instance->*handler)(c); };
        callbackTokens_.push_back({action, {action->started.Subscribe(call), action->performed.Subscribe(call),
                                            action->canceled.Subscribe(call)}});
    }
}

}  // namespace hexmoor::input
