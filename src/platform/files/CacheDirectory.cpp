/*
 * Works out the cache path anew on each call, so a changed variable or override takes effect at
 * once.
 */
#include "platform/files/CacheDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace hexmoor::platform {

namespace {
std::string& overrideDir() {
    static std::string dir;
    return dir;
}
// Unset and empty variables both come back as empty text, so callers need a single test.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

std::string CacheDirectory::path() {
    if (!overrideDir().empty()) return overrideDir();
    if (std::string env = Env("HEXMOOR_CACHE_DIR"); !env.empty()) return env;
    // A relative XDG_CACHE_HOME is invalid and must be ignored.
    if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/hexmoor";
    // Without HOME the user's password entry supplies the directory; failing that, the result is
    // "./.cache/hexmoor".
    std::string home = Env("HOME");
    if (home.empty())
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    return (home.empty() ? std::string(".") : home) + "/.cache/hexmoor";
}

void CacheDirectory::SetOverride(const std::string& directory) { overrideDir() = directory; }

}  // namespace hexmoor::platform
