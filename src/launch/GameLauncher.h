#pragma once
#include <chrono>

#include "launch/CommandLine.h"

namespace hexmoor::launch {

// Starts the game the way the command line asks: in the window, from a script, or with the bot.
// Returns the process exit code.
class GameLauncher {
public:
    static int Run(const CommandLine& options);

private:
    // `launched`: when Run began, for --quit-at-menu's report.
    static int RunWindow(const CommandLine& options, std::chrono::steady_clock::time_point launched);
    static int RunScript(const CommandLine& options);
};

}  // namespace hexmoor::launch
