// The game's memory in the window with a board of N tiles: the real game boots, its menu comes up in
// a 1280x720 window, a free-game save of N tiles is continued and the board is drawn for a second.
// Prints the resident set then and its peak. Run under Xvfb or SDL's offscreen driver:
//   window_memory 2000
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "../RealGame.h"
#include "platform/app/Window.h"

namespace {
// A line of /proc/self/status ("VmRSS", "VmHWM") in megabytes.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::strtod(line.c_str() + key.size() + 1, nullptr) / 1024.0;
    return -1.0;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace hexmoor;
    const int tiles = argc == 2 ? std::atoi(argv[1]) : 0;
    if (tiles < 1) {
        std::fprintf(stderr, "usage: window_memory TILES\n");
        return 2;
    }
    bench::RealGame::Boot();
    platform::Window window;
    platform::Window::Options options;
    options.vsync = false;
    if (!window.Open(options)) {
        std::fprintf(stderr, "window_memory: no window with OpenGL 3.3\n");
        return 1;
    }
    auto frame = [&] {
        platform::Engine::Get().Step(bench::RealGame::kFrame);
        window.Draw();
    };
    if (!bench::RealGame::ToMenu()) return 1;
    for (int i = 0; i < 30; ++i) frame();
    bench::RealGame::WriteSave(tiles, 10);
    if (bench::RealGame::Continue(tiles) < 0.0) return 1;
    for (int i = 0; i < 60; ++i) frame();
    std::printf("window memory: %d tiles, resident %.1f MB, peak %.1f MB\n", tiles, StatusMegabytes("VmRSS"),
                StatusMegabytes("VmHWM"));
    return 0;
}
