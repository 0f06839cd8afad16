/*
 * Defers to the platform's asset root when its header is present at compile time, otherwise tries
 * an environment override, then the built-in directories.
 */
#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

#if __has_include("platform/files/AssetPaths.h")
#include "platform/files/AssetPaths.h"
#define HEXMOOR_HAVE_ASSET_PATHS 1
#endif

namespace hexmoor::content {

std::filesystem::path ContentPaths::AssetsDirectory() {
#ifdef HEXMOOR_HAVE_ASSET_PATHS
    return platform::AssetPaths::Root();
#else
    // An empty variable counts as unset; a set one wins even if no such directory exists.
    if (const char* env = std::getenv("HEXMOOR_ASSETS"); env && *env) return env;
    // Passing `ec` makes a failed lookup return false and fall through instead of throwing.
    std::error_code ec;
#ifdef HEXMOOR_SOURCE_ASSETS
    if (std::filesystem::is_directory(HEXMOOR_SOURCE_ASSETS, ec)) return HEXMOOR_SOURCE_ASSETS;
#endif
#ifdef HEXMOOR_INSTALL_ASSETS
    if (std::filesystem::is_directory(HEXMOOR_INSTALL_ASSETS, ec)) return HEXMOOR_INSTALL_ASSETS;
#endif
#ifdef HEXMOOR_SOURCE_ASSETS
    return HEXMOOR_SOURCE_ASSETS;
#else
    // Relative, so it depends on the working directory.
    return "assets";
#endif
#endif
}

}  // namespace hexmoor::content
