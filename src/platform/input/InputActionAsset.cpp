/*
 * Turns a JSON definition into an owned tree of action maps, actions, bindings and control
 * schemes, then answers lookups across those maps and switches them on and off together. Loading
 * is all or nothing: the Reader keeps the first problem, each loop stops once one is recorded, and
 * the half-built asset is dropped. The asset also holds the binding mask and the device list that
 * narrow what its maps bind to. A change to either bumps the revision, which maps compare with the
 * one they last resolved against, so the new setting must be stored before Changed runs.
 */
#include "platform/input/InputActionAsset.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace hexmoor::platform {

namespace {
using nlohmann::json;

// Reads optional fields with a type check; the first problem is kept with where it was found.
struct Reader {
    // Used only to name the definition in the log when the caller gave no place for the reason.
    std::string source;
    // Empty means that no problem was met so far; the loops in FromJson test it as their stop
    // condition.
    std::string error;

    // Returns false in every case, so that a field reader can record the problem and leave in one
    // statement. Later problems don't replace the first.
    bool Fail(const std::string& where, const std::string& why) {
        if (error.empty()) error = where + ": " + why;
        return false;
    }
    // An absent or null field leaves `out` as it was, so the caller's initial value is the
    // default. An action without "type" keeps "Value" this way. A required field must be present,
    // but an empty string satisfies it.
    bool String(const json& obj, const char* key, std::string& out, const std::string& where, bool required = false) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return required ? Fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool Bool(const json& obj, const char* key, bool& out, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return true;
        if (!it->is_boolean()) return Fail(where, std::string("\"") + key + "\" must be true or false");
        out = it->get<bool>();
        return true;
    }
    // Null means either that the list is absent, which is fine, or that it has the wrong type,
    // which is recorded in `error`. Callers loop over nothing in both cases, and the check at the
    // end of FromJson tells them apart.
    const json* Array(const json& obj, const char* key, const std::string& where) {
        auto it = obj.find(key);
        if (it == obj.end() || it->is_null()) return nullptr;
        if (!it->is_array()) {
            Fail(where, std::string("\"") + key + "\" must be a list");
            return nullptr;
        }
        return &*it;
    }
};

// The match is exact, including case: "button" is refused. `out` is left unset on failure, so it
// may be used only after a true result.
bool ParseType(const std::string& text, InputActionType& out) {
    if (text == "Value") out = InputActionType::Value;
    else if (text == "Button") out = InputActionType::Button;
    else if (text == "PassThrough") out = InputActionType::PassThrough;
    else return false;
    return true;
}
}  // namespace

// Clearing in the body destroys the maps while the asset's other members are still alive; each map
// keeps a pointer back to this asset.
InputActionAsset::~InputActionAsset() {
    // Maps unregister themselves; nothing is reported for actions that go away with the asset.
    maps_.clear();
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text, std::string_view source, std::string* why) {
    Reader r{std::string(source), {}};
    // The reason goes to one place only: a caller that passes `why` gets it and nothing is logged.
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        else Log::Error("Input action definition " + r.source + ": " + reason);
        return nullptr;
    };
    json root;
    try {
        // Malformed text is the one failure that arrives as an exception; it becomes a refusal
        // like the others, so callers only have to test for null.
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        return refuse(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return refuse("the top level must be an object");
    auto asset = std::make_unique<InputActionAsset>();
    // The result can be ignored here because a wrong type stays in `r.error`, which keeps the
    // loops below from running and is returned at the end.
    r.String(root, "name", asset->name_, "asset");
    const json* maps = r.Array(root, "maps", "asset");
    for (size_t m = 0; maps && m < maps->size() && r.error.empty(); ++m) {
        const json& jm = (*maps)[m];
        std::string where = "map " + std::to_string(m);
        if (!jm.is_object()) {
            r.Fail(where, "must be an object");
            break;
        }
        std::string name, id;
        if (!r.String(jm, "name", name, where, true) || !r.String(jm, "id", id, where)) break;
        // FindActionMap also looks at ids, so a map whose name equals the id of an earlier map is
        // refused too.
        if (asset->FindActionMap(name)) {
            r.Fail(where, "a second map named '" + name + "'");
            break;
        }
        where += " ('" + name + "')";
        InputActionMap& map = asset->AddActionMap(name, id);
        // Actions must be added before the bindings of the same map, since AddBinding turns away a
        // binding whose action it cannot find.
        const json* actions = r.Array(jm, "actions", where);
        for (size_t a = 0; actions && a < actions->size() && r.error.empty(); ++a) {
            const json& ja = (*actions)[a];
            const std::string aw = where + ", action " + std::to_string(a);
            if (!ja.is_object()) {
                r.Fail(aw, "must be an object");
                break;
            }
            std::string aname, typeText = "Value", aid, expected, processors, interactions;
            bool initialStateCheck = false;
            if (!r.String(ja, "name", aname, aw, true) || !r.String(ja, "type", typeText, aw) || !r.String(ja, "id", aid, aw) ||
                !r.String(ja, "expectedControlType", expected, aw) || !r.String(ja, "processors", processors, aw) ||
                !r.String(ja, "interactions", interactions, aw) || !r.Bool(ja, "initialStateCheck", initialStateCheck, aw))
                break;
            InputActionType type;
            if (!ParseType(typeText, type)) {
                r.Fail(aw + " ('" + aname + "')", "\"type\" must be Value, Button or PassThrough, not '" + typeText + "'");
                break;
            }
            // The map compares action names without regard to case, so "Fire" and "fire" in one
            // map count as duplicates. Map names, in contrast, are compared exactly.
            if (map.FindAction(aname)) {
                r.Fail(aw, "a second action named '" + aname + "'");
                break;
            }
            map.AddAction(aname, type, expected, aid, interactions, processors, initialStateCheck);
        }
        const json* bindings = r.Array(jm, "bindings", where);
        for (size_t b = 0; bindings && b < bindings->size() && r.error.empty(); ++b) {
            const json& jb = (*bindings)[b];
            const std::string bw = where + ", binding " + std::to_string(b);
            if (!jb.is_object()) {
                r.Fail(bw, "must be an object");
                break;
            }
            InputBinding binding;
            if (!r.String(jb, "name", binding.name, bw) || !r.String(jb, "id", binding.id, bw) ||
                !r.String(jb, "path", binding.path, bw, true) || !r.String(jb, "interactions", binding.interactions, bw) ||
                !r.String(jb, "processors", binding.processors, bw) || !r.String(jb, "groups", binding.groups, bw) ||
                !r.String(jb, "action", binding.action, bw) || !r.Bool(jb, "isComposite", binding.isComposite, bw) ||
                !r.Bool(jb, "isPartOfComposite", binding.isPartOfComposite, bw))
                break;
            // A binding that the map turns away is only logged there as a warning; the rest of the
            // definition still loads. Only malformed entries refuse the whole asset.
            map.AddBinding(std::move(binding));
        }
    }
    const json* schemes = r.Array(root, "controlSchemes", "asset");
    for (size_t s = 0; schemes && s < schemes->size() && r.error.empty(); ++s) {
        const json& js = (*schemes)[s];
        const std::string sw = "control scheme " + std::to_string(s);
        if (!js.is_object()) {
            r.Fail(sw, "must be an object");
            break;
        }
        InputControlScheme scheme;
        if (!r.String(js, "name", scheme.name, sw, true) || !r.String(js, "bindingGroup", scheme.bindingGroup, sw)) break;
        const json* devices = r.Array(js, "devices", sw);
        for (size_t d = 0; devices && d < devices->size() && r.error.empty(); ++d) {
            const json& jd = (*devices)[d];
            const std::string dw = sw + ", device " + std::to_string(d);
            if (!jd.is_object()) {
                r.Fail(dw, "must be an object");
                break;
            }
            InputControlScheme::DeviceRequirement req;
            if (!r.String(jd, "devicePath", req.devicePath, dw, true) || !r.Bool(jd, "isOptional", req.isOptional, dw) ||
                !r.Bool(jd, "isOR", req.isOR, dw))
                break;
            scheme.devices.push_back(std::move(req));
        }
        // A scheme that names no group uses its own name: a scheme "Gamepad" without
        // "bindingGroup" selects the bindings in group "Gamepad".
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        asset->controlSchemes_.push_back(std::move(scheme));
    }
    // Every early exit above ends up here, so an asset with a recorded problem is never handed
    // out.
    if (!r.error.empty()) return refuse(r.error);
    return asset;
}

// Maps are held by pointer, so the returned reference stays valid when later maps make the vector
// grow.
InputActionMap& InputActionAsset::AddActionMap(std::string name, std::string id) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this));
    return *maps_.back();
}

// The first match in definition order wins. Empty ids are skipped so that a map without an id
// isn't found by an empty search text.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& m : maps_)
        if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId) const {
    // Only the first slash splits: "Menu/Submit" looks for "Submit" in map "Menu", and "A/B/C"
    // looks for "B/C" in map "A". When the named map is missing the result is null; other maps are
    // not tried.
    if (const size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(nameOrId.substr(0, slash));
        return map ? map->FindAction(nameOrId.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrId)) return a;
    return nullptr;
}

// Compares addresses without reading through `action`, so null simply gives false.
bool InputActionAsset::Contains(const InputAction* action) const {
    for (const auto& m : maps_)
        for (const auto& a : m->actions())
            if (a.get() == action) return true;
    return false;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction** action) const {
    // An empty mask field matches anything, so a mask cannot ask for a binding whose field is
    // empty, and a wholly empty mask finds the first binding of the asset. Text is compared
    // exactly, including case.
    auto matches = [](const std::string& want, const std::string& have) { return want.empty() || want == have; };
    for (const auto& m : maps_) {
        const auto& bs = m->bindings();
        for (size_t i = 0; i < bs.size(); ++i) {
            const InputBinding& b = bs[i];
            if (matches(mask.path, b.path) && matches(mask.action, b.action) && matches(mask.name, b.name) &&
                matches(mask.id, b.id) && (mask.groups.empty() || b.InGroup(mask.groups)) &&
                matches(mask.interactions, b.interactions) && matches(mask.processors, b.processors)) {
                if (action) *action = m->FindAction(b.action);
                return static_cast<int>(i);
            }
        }
    }
    if (action) *action = nullptr;
    return -1;
}

std::vector<InputAction*> InputActionAsset::actions() const {
    std::vector<InputAction*> out;
    for (const auto& m : maps_)
        for (const auto& a : m->actions()) out.push_back(a.get());
    return out;
}

// Copies the bindings of the maps one after another, so positions differ from the per-map indices
// that FindBinding returns: with maps of 3 and 2 bindings, entry 4 here is binding 1 of the second
// map.
std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
    return out;
}

void InputActionAsset::Enable() {
    for (auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps_) m->Disable();
}

// One enabled action in one map is enough.
bool InputActionAsset::enabled() const {
    for (const auto& m : maps_)
        if (m->enabled()) return true;
    return false;
}

// The revision must rise first, because ResolveIfNeeded compares it with the one the map resolved
// last. Disabled maps are left alone; they catch up when one of their actions is enabled.
void InputActionAsset::Changed() {
    ++revision_;
    for (auto& m : maps_)
        if (m->enabled()) m->ResolveIfNeeded();
}

void InputActionAsset::SetBindingMask(std::string group) {
    bindingMask_ = std::move(group);
    Changed();
}

// No value lifts the restriction, while a present but empty list leaves the maps without a device
// to bind.
void InputActionAsset::SetDevices(std::optional<std::vector<InputDevice*>> devices) {
    devices_ = std::move(devices);
    Changed();
}

}  // namespace hexmoor::platform
