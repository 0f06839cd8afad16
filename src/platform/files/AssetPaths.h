#pragma once
#include <string>

namespace hexmoor::platform {

// Finds the game's assets directory (content, phrase tables): HEXMOOR_ASSETS when set, else the
// source tree's assets/ the build was made from, else the installed share/hexmoor.
class AssetPaths {
public:
    // The assets directory, without a trailing separator.
    static std::string Root();
    // Root() + "/" + relative.
    static std::string Resolve(const std::string& relative);
    // Pins the root (tests); an empty text goes back to the rules above.
    static void SetOverride(const std::string& root);
};

}  // namespace hexmoor::platform
