#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActionMap.h"
#include "platform/input/InputControlScheme.h"

namespace hexmoor::platform {

class InputDevice;

// A set of action maps read from a JSON definition:
//   {"name": "...", "maps": [{"name", "id", "actions": [{"name", "type": "Value|Button|PassThrough",
//    "id", "expectedControlType", "processors", "interactions", "initialStateCheck"}],
//    "bindings": [{"name", "id", "path", "interactions", "processors", "groups", "action",
//    "isComposite", "isPartOfComposite"}]}],
//    "controlSchemes": [{"name", "bindingGroup", "devices": [{"devicePath", "isOptional", "isOR"}]}]}
class InputActionAsset {
public:
    explicit InputActionAsset(std::string name = "") : name_(std::move(name)) {}
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Null when the text is not a valid definition; the reason (naming the entry) goes to `why` when
    // given, else to the log, naming `source`.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view source = "input actions",
                                                      std::string* why = nullptr);

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
    const std::vector<InputControlScheme>& controlSchemes() const { return controlSchemes_; }
    InputActionMap& AddActionMap(std::string name, std::string id = "");

    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action" or an action name (or id) searched in every map.
    InputAction* FindAction(std::string_view nameOrId) const;
    bool Contains(const InputAction* action) const;
    // The first binding matching every non-empty field of `mask`; its index in its map, -1 when none.
    int FindBinding(const InputBinding& mask, InputAction** action = nullptr) const;
    std::vector<InputAction*> actions() const;
    std::vector<InputBinding> bindings() const;

    void Enable();
    void Disable();
    bool enabled() const;

    // Only bindings of this group are used ("" = all); only these devices are bound (none = all).
    const std::string& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::string group);
    const std::optional<std::vector<InputDevice*>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputDevice*>> devices);
    // Bumped whenever the mask or the devices change; maps resolve again.
    uint64_t revision() const { return revision_; }

private:
    void Changed();

    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::vector<InputControlScheme> controlSchemes_;
    std::string bindingMask_;
    std::optional<std::vector<InputDevice*>> devices_;
    uint64_t revision_ = 1;
};

}  // namespace hexmoor::platform
