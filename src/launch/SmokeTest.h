#pragma once
#include <string>

#include "launch/CommandLine.h"

namespace hexmoor::launch {

// Plays the real game in the window for a moment: the start scene into the main menu, then a new
// free game, a screenshot of each, and a check that neither is blank. The run gets a throwaway data
// directory (made by the constructor, removed by the destructor) and in-memory preferences, so the
// player's progress is never touched.
class SmokeTest {
public:
    SmokeTest();
    ~SmokeTest();
    SmokeTest(const SmokeTest&) = delete;
    SmokeTest& operator=(const SmokeTest&) = delete;

    const std::string& dataDir() const { return dataDir_; }
    // With the game started: opens the window, plays, checks. Returns the exit code: 0 when it
    // worked, 1 otherwise (with a message on stderr).
    int Run(const CommandLine& options);
    // Whether a picture shows something: enough distinct colours and contrast.
    static bool LooksDrawn(const std::string& pngPath, std::string& why);

private:
    std::string dataDir_;
};

}  // namespace hexmoor::launch
