/*
 * Loads the action definition's text from the content directory and checks whether a given text
 * holds the map and actions the game looks up.
 */
#include "input/InputDefinition.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/files/AssetPaths.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"

namespace hexmoor::input {

const std::string& InputDefinition::Text() {
    // The static initializer runs once, so a failed read is kept as the empty text and later calls
    // do not try again.
    static const std::string text = [] {
        std::string relative = "content/";
        relative += kFile;
        const std::string path = platform::AssetPaths::Resolve(relative);
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            platform::Log::Error("Input: cannot read the action definition " + path);
            return std::string();
        }
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }();
    return text;
}

std::string InputDefinition::Problem(std::string_view text, std::string& entry) {
    entry.clear();
    std::string why;
    auto asset = platform::InputActionAsset::FromJson(text, kFile, &why);
    if (!asset) return why;
    platform::InputActionMap* map = asset->FindActionMap(kMap);
    // Set before the test, so a missing map is reported as map "Touch"; a missing action extends
    // it to, say, map "Touch" action "TouchPress".
    entry = "map \"" + std::string(kMap) + "\"";
    if (!map) return "missing";
    for (std::string_view action : kActions)
        if (!map->FindAction(action)) {
            entry += " action \"" + std::string(action) + "\"";
            return "missing";
        }
    entry.clear();
    return {};
}

}  // namespace hexmoor::input
