/*
 * Checks which source decides the data directory and the asset root when an override, environment
 * variables and defaults compete. These sources are state of the whole process, so variables are
 * changed through ScopedEnv, which puts them back when it is destroyed, and the tests that touch
 * DataDirectory end with a Reset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/files/AssetPaths.h"
#include "platform/files/DataDirectory.h"
#include "prefs/TempDir.h"

using namespace hexmoor::platform;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name records the old value. The table test sets XDG_DATA_HOME
        // five times, and a later record would hold a value of the test itself.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DataDirectory, ChoosesOverrideThenEnvironmentThenXdgThenHome) {
    // Null leaves a source out. With /c/dir, /e/dir and /x/data all given, /c/dir wins; only the
    // XDG and home paths get hexmoor appended, and the slash ending /e/dir/ is dropped.
    struct Case {
        const char* name;
        const char* override;
        const char* hexmoorDataDir;
        const char* xdg;
        std::string expected;
    } cases[] = {
        {"home default", nullptr, nullptr, nullptr, "/home/p/.local/share/hexmoor"},
        {"xdg", nullptr, nullptr, "/x/data", "/x/data/hexmoor"},
        {"relative xdg is ignored", nullptr, nullptr, "rel/data", "/home/p/.local/share/hexmoor"},
        {"environment", nullptr, "/e/dir/", "/x/data", "/e/dir"},
        {"command line", "/c/dir", "/e/dir", "/x/data", "/c/dir"},
    };
    ScopedEnv env;
    env.Set("HOME", "/home/p");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.Set("HEXMOOR_DATA_DIR", c.hexmoorDataDir);
        env.Set("XDG_DATA_HOME", c.xdg);
        // Keeps the case before from deciding this one.
        DataDirectory::Reset();
        if (c.override) DataDirectory::SetOverride(c.override);
        EXPECT_EQ(DataDirectory::Resolve(), c.expected);
    }
    DataDirectory::Reset();
}

TEST(DataDirectory, CreatedOnFirstUse) {
    TempDir dir;
    DataDirectory::SetOverride(dir / "deep/er/hexmoor/");
    EXPECT_EQ(DataDirectory::persistentDataPath(), dir / "deep/er/hexmoor");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep/er/hexmoor"));
    DataDirectory::Reset();
}

TEST(AssetPaths, EnvironmentThenSourceTree) {
    ScopedEnv env;
    env.Set("HEXMOOR_ASSETS", "/opt/assets/");
    EXPECT_EQ(AssetPaths::Root(), "/opt/assets");
    EXPECT_EQ(AssetPaths::Resolve("locale/en.json"), "/opt/assets/locale/en.json");
    env.Set("HEXMOOR_ASSETS", nullptr);
    EXPECT_EQ(AssetPaths::Root(), HEXMOOR_SOURCE_ASSETS);
}

}  // namespace
