/*
 * Works out the assets directory afresh on each Root call, from the first source that applies: the
 * pinned override, the environment, then the paths compiled in. The override sits in a
 * function-local static, where an empty string means that nothing is pinned.
 */
#include "platform/files/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hexmoor::platform {

namespace {
std::string& overrideRoot() {
    static std::string root;
    return root;
}
// The loop stops at one character, so "/a//" becomes "/a" but "/" stays.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}
bool IsDirectory(const std::string& path) {
    std::error_code ec;
    // The error_code overload makes a failed lookup count as false instead of throwing.
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

std::string AssetPaths::Root() {
    if (!overrideRoot().empty()) return overrideRoot();
    if (const char* env = std::getenv("HEXMOOR_ASSETS"); env && *env) return Trimmed(env);
#ifdef HEXMOOR_SOURCE_ASSETS
    // A build run from its own tree uses the sources' assets; an installed copy has no such tree.
    if (IsDirectory(HEXMOOR_SOURCE_ASSETS)) return Trimmed(HEXMOOR_SOURCE_ASSETS);
#endif
#ifdef HEXMOOR_INSTALL_ASSETS
    return Trimmed(HEXMOOR_INSTALL_ASSETS);
#else
    return "assets";
#endif
}

std::string AssetPaths::Resolve(const std::string& relative) { return Root() + "/" + relative; }

void AssetPaths::SetOverride(const std::string& root) { overrideRoot() = root.empty() ? std::string() : Trimmed(root); }

}  // namespace hexmoor::platform
