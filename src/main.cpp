/*
 * Parses the command line, answers help and version requests directly, and otherwise hands the
 * options to the launcher, whose result becomes the exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "launch/GameLauncher.h"
#include "platform/system/StartTrace.h"

int main(int argc, char** argv) {
    hexmoor::platform::StartTrace::Mark("main");
    using hexmoor::launch::CommandLine;
    CommandLine options;
    std::string error;
    // The program name is skipped; bad arguments end with exit code 2.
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
    return hexmoor::launch::GameLauncher::Run(options);
}
