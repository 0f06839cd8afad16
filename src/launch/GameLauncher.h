#pragma once
#include "launch/CommandLine.h"

namespace hexmoor::launch {

// Starts the game the way the command line asks: in the window, from a script, or with the bot.
// Returns the process exit code.
class GameLauncher {
public:
    static int Run(const CommandLine& options);

private:
    static int RunWindow(const CommandLine& options);
    static int RunScript(const CommandLine& options);
};

}  // namespace hexmoor::launch
