/*
 * Turns a textual control path into the controls it names. The head of the path becomes a layout
 * filter, a device-name filter or no filter, and the rest is split into parts. Each device that
 * passes the filters is then walked one tree level per part, and the survivors are appended to the
 * result.
 */
#include "platform/input/InputControlPath.h"

#include "platform/input/InputControl.h"
#include "platform/input/InputDevice.h"

namespace hexmoor::platform {

// Only a trailing '*' is a wildcard: "touch*" accepts "touch1" and also "touch" itself. Elsewhere
// a star is compared literally.
bool InputControlPath::Matches(std::string_view pattern, std::string_view name) {
    if (!pattern.empty() && pattern.back() == '*') {
        pattern.remove_suffix(1);
        return name.substr(0, pattern.size()) == pattern;
    }
    return pattern == name;
}

std::vector<InputControl*> InputControlPath::Resolve(std::string_view path, const std::vector<InputDevice*>& devices,
                                                     std::string* error) {
    std::vector<InputControl*> out;
    auto fail = [&](const char* why) {
        // The error is written only on failure and never cleared, so an empty result with it
        // untouched means that nothing matched.
        if (error) *error = std::string(why) + " in control path '" + std::string(path) + "'";
        return std::vector<InputControl*>{};
    };
    std::string_view rest = path;
    std::string layout, deviceName;
    if (rest.starts_with("<")) {
        const size_t close = rest.find('>');
        if (close == std::string_view::npos) return fail("missing '>'");
        layout = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (rest.starts_with("{")) return fail("usages are not supported");
    } else if (rest.starts_with("*")) {
        rest.remove_prefix(1);
    } else if (rest.starts_with("/")) {
        rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        deviceName = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash);
    } else {
        return fail("a path starts with '<Layout>', '/Device' or '*'");
    }
    // Needing a character after the slash guarantees at least one part, which the read of parts[0]
    // below relies on.
    if (!rest.starts_with("/") || rest.size() < 2) return fail("no control named");
    rest.remove_prefix(1);

    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        parts.push_back(rest.substr(0, slash));
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    for (InputDevice* device : devices) {
        if (!layout.empty() && !device->IsLayout(layout)) continue;
        if (!deviceName.empty() && device->name() != deviceName) continue;
        std::vector<InputControl*> level;
        const std::string_view first = parts[0];
        if (first.find('*') == std::string_view::npos) {
            // A plain first part goes through the device's virtual lookup, so aliases work; a
            // wildcard is matched against real control names.
            if (InputControl* c = device->TopLevelControl(first)) level.push_back(c);
        } else {
            for (InputControl* c : device->controls())
                if (Matches(first, c->name())) level.push_back(c);
        }
        for (size_t i = 1; i < parts.size() && !level.empty(); ++i) {
            std::vector<InputControl*> next;
            for (InputControl* c : level)
                for (InputControl* child : c->children())
                    if (Matches(parts[i], child->name())) next.push_back(child);
            level.swap(next);
        }
        out.insert(out.end(), level.begin(), level.end());
    }
    return out;
}

}  // namespace hexmoor::platform
