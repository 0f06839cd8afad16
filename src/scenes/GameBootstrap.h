#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace hexmoor::scenes {

// Everything the game needs before its first scene: the data directory and preferences store, the
// random seed, the phrase tables, the checked designer content, the configuration assets filled
// from it, and the three scenes. Bad content throws content::ContentError (the caller exits 2).
class GameBootstrap {
public:
    struct Options {
        std::optional<uint64_t> seed;
        std::optional<std::string> dataDir;
        bool inMemoryPrefs = false;  // tests: nothing touches the disk
    };
    static void Start(const Options& options);
    // Creates the configuration assets again from the loaded content (after an engine reset).
    static void CreateConfigurationAssets();
    static void RegisterScenes();
    // Destroys every scene object and asset while the whole runtime still exists, and closes the
    // preferences store: the end of a run.
    static void Shutdown();
};

}  // namespace hexmoor::scenes
