#pragma once
#include <string>

#include "launch/CommandLine.h"
#include "launch/ScratchDataDirectory.h"

namespace hexmoor::launch {

// Plays the real game in the window for a moment: the start scene into the main menu, then a new
// free game, a screenshot of each, and a check that neither is blank. The run gets a throwaway data
// directory and in-memory preferences, so the player's progress is never touched.
class SmokeTest {
public:
    const std::string& dataDir() const { return dataDir_.path(); }
    // With the game started: opens the window, plays, checks. Returns the exit code: 0 when it
    // worked, 1 otherwise (with a message on stderr).
    int Run(const CommandLine& options);
    // Whether a picture shows something: enough distinct colours and contrast.
    static bool LooksDrawn(const std::string& pngPath, std::string& why);

private:
    ScratchDataDirectory dataDir_{"smoke"};
};

}  // namespace hexmoor::launch
