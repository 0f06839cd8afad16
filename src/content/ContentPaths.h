#pragma once
#include <filesystem>

namespace hexmoor::content {

// Where the game's assets directory is: the platform's AssetPaths when the build has it; otherwise
// $HEXMOOR_ASSETS, else the source tree's assets (a build run from its tree), else the installed
// share/hexmoor.
class ContentPaths {
public:
    static std::filesystem::path AssetsDirectory();
    static std::filesystem::path ContentDirectory() { return AssetsDirectory() / "content"; }
    static std::filesystem::path LocaleDirectory() { return AssetsDirectory() / "locale"; }
};

}  // namespace hexmoor::content
