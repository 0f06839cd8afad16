#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/AntiAliasing.h"

namespace hexmoor::launch {

// What the player or a tool asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool smokeTest = false;
    bool quitAtMenu = false;            // quit at the first frame the main menu takes input
    std::optional<uint64_t> seed;
    std::optional<std::string> dataDir;
    int width = 1280;
    int height = 720;
    std::optional<std::string> script;  // a file, or "-" for standard input
    std::optional<int> autoplay;        // tiles for the bot to lay
    bool analytics = true;              // --no-analytics: no events file is written
    int notch = 0;                      // pixels of a notch simulated at the top of the view
    std::optional<platform::AntiAliasing> antiAliasing;  // the window's; else the renderer's default

    // Parses the arguments after the program name; on bad usage returns false with a message.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Usage();
};

}  // namespace hexmoor::launch
