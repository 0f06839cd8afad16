#include <cstdio>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "launch/CommandLine.h"
#include "platform/app/SmokeTest.h"
#include "platform/files/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"

int main(int argc, char** argv) {
    using hexmoor::launch::CommandLine;
    CommandLine options;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "hexmoor: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hexmoor %s\n", HEXMOOR_VERSION);
        return 0;
    }
    // Preferences, saves and screenshots live in the persistent-data directory; --data-dir wins over
    // HEXMOOR_DATA_DIR and the XDG default.
    if (options.dataDir) hexmoor::platform::DataDirectory::SetOverride(*options.dataDir);
    // Designer data is loaded and checked once, before anything starts: the game refuses bad content
    // (exit code 2). The game's configuration assets take their lists from `content`; load it only here.
    hexmoor::content::ContentDatabase content;
    try {
        content = hexmoor::content::ContentLoader::LoadDefault();
    } catch (const hexmoor::content::ContentError& e) {
        std::fprintf(stderr, "hexmoor: bad content: %s\n", e.what());
        return 2;
    }
    if (options.smokeTest) return hexmoor::platform::SmokeTest::Run(options.width, options.height);
    // The player's preferences for the whole run: opened before the first scene, flushed and closed last.
    hexmoor::platform::PlayerPrefs::Open(hexmoor::platform::DataDirectory::persistentDataPath());
    hexmoor::platform::PlayerPrefs::Close();
    return 0;
}
