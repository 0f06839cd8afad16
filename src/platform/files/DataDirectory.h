#pragma once
#include <string>

namespace hexmoor::platform {

// The persistent-data directory: where the preferences store and the save file live.
// Chosen in this order: the directory given on the command line (SetOverride, from --data-dir),
// HEXMOOR_DATA_DIR, $XDG_DATA_HOME/hexmoor, ~/.local/share/hexmoor. The path carries no trailing
// separator, so callers append "/saves/" and the like by plain concatenation.
class DataDirectory {
public:
    // Fixes the directory for the rest of the run (main calls this for --data-dir). An empty text
    // drops the override and goes back to the environment.
    static void SetOverride(const std::string& directory);

    // The directory, created on first use. When it cannot be created the error is logged once and
    // the path is still returned: the stores opened on it report their own failures and go on.
    static const std::string& persistentDataPath();

    // The directory the rules above choose, without creating anything.
    static std::string Resolve();

    // Forgets the resolved directory (and the override), for tests that change the environment.
    static void Reset();
};

}  // namespace hexmoor::platform
