#pragma once
#include <string>

namespace hexmoor::platform {

// Where the game keeps what it can make again (compiled shader programs): HEXMOOR_CACHE_DIR, else
// $XDG_CACHE_HOME/hexmoor, else ~/.cache/hexmoor. Nothing in it is needed: a missing, unreadable or
// foreign file there only costs the time to make it again.
class CacheDirectory {
public:
    // The directory, not created (writers create what they write into).
    static std::string path();
    // Fixes the directory (tests); an empty text goes back to the environment.
    static void SetOverride(const std::string& directory);
};

}  // namespace hexmoor::platform
