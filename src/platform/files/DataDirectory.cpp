/*
 * Chooses the persistent-data directory and creates it on first use. Resolve applies the rules
 * afresh each time, while persistentDataPath keeps its answer in the resolved() static, so later
 * changes to the environment go unnoticed until SetOverride or Reset clears it.
 */
#include "platform/files/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"

namespace hexmoor::platform {

namespace {
std::optional<std::string>& overrideDir() {
    static std::optional<std::string> dir;
    return dir;
}
std::optional<std::string>& resolved() {
    static std::optional<std::string> dir;
    return dir;
}

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Falls back from HOME to the user's password entry and then to the working directory, so the
// result is never an empty prefix that would put the data under the file system's root.
std::string HomeDirectory() {
    std::string home = NonEmptyEnv("HOME");
    if (!home.empty()) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}
}  // namespace

void DataDirectory::SetOverride(const std::string& directory) {
    if (directory.empty()) overrideDir().reset();
    else overrideDir() = directory;
    // The next persistentDataPath call then resolves and creates again. A reference it returned
    // earlier must not be used after this, because the string it refers to is destroyed.
    resolved().reset();
}

std::string DataDirectory::Resolve() {
    std::string dir;
    if (overrideDir()) {
        dir = *overrideDir();
    } else if (std::string env = NonEmptyEnv("HEXMOOR_DATA_DIR"); !env.empty()) {
        dir = env;
    } else if (std::string xdg = NonEmptyEnv("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        dir = xdg + "/hexmoor";
    } else {
        dir = HomeDirectory() + "/.local/share/hexmoor";
    }
    return WithoutTrailingSeparators(dir);
}

const std::string& DataDirectory::persistentDataPath() {
    // The path is stored before creation is tried, so a failure is not retried on later calls.
    if (!resolved()) {
        resolved() = Resolve();
        std::error_code ec;
        std::filesystem::create_directories(*resolved(), ec);
        if (ec || !std::filesystem::is_directory(*resolved()))
            Log::Error("Data directory '" + *resolved() + "' cannot be created: " +
                       (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    return *resolved();
}

void DataDirectory::Reset() {
    overrideDir().reset();
    resolved().reset();
}

}  // namespace hexmoor::platform
