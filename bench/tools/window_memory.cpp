// The game's memory in the window with a board of N tiles: the real game boots, its menu comes up in
// a 1280x720 window, a free-game save of N tiles is continued and the board is drawn for a second.
// Prints the resident set then and its peak; with --mappings, the resident set by mapping too (what
// is libraries, the driver's and the game's heap), the window's depth and stencil bits and the
// allocator's figures. Run under Xvfb or SDL's offscreen driver:
//   window_memory 2000 [--mappings]
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// The resident megabytes of /proc/self/smaps by mapping name (anonymous mappings as "[anon]"), the
// largest first.
void PrintMappings() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, double> byName;
    std::string line, name;
    while (std::getline(smaps, line)) {
        if (line.rfind("Rss:", 0) == 0) {
            byName[name] += std::strtod(line.c_str() + 4, nullptr) / 1024.0;
            continue;
        }
        // A mapping's header: "lo-hi perms offset dev inode [path]".
        const size_t dash = line.find('-');
        if (dash == std::string::npos || dash == 0 || line.find(':') < dash) continue;
        std::istringstream fields(line);
        std::string range, perms, offset, dev, inode;
        fields >> range >> perms >> offset >> dev >> inode;
        name.clear();
        std::getline(fields >> std::ws, name);
        if (name.empty()) name = "[anon]";
    }
    std::vector<std::pair<std::string, double>> sorted(byName.begin(), byName.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [mapping, megabytes] : sorted)
        if (megabytes >= 0.1) std::printf("  %8.1f MB  %s\n", megabytes, mapping.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    using namespace hexmoor;
    const bool mappings = argc == 3 && std::strcmp(argv[2], "--mappings") == 0;
    const int tiles = argc == 2 || mappings ? std::atoi(argv[1]) : 0;
    if (tiles < 1) {
        std::fprintf(stderr, "usage: window_memory TILES [--mappings]\n");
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
    if (mappings) {
        GLint depth = 0, stencil = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depth);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
        std::printf("  the window's buffers: depth %d bits, stencil %d bits\n", depth, stencil);
#if defined(__GLIBC__)
        // Of the allocator's pages: what is live, and what it keeps free for later (resident or not).
        const struct mallinfo2 heap = mallinfo2();
        std::printf("  the allocator: %.1f MB in use, %.1f MB kept free, %.1f MB in blocks of their own\n",
                    static_cast<double>(heap.uordblks) / 1048576.0, static_cast<double>(heap.fordblks) / 1048576.0,
                    static_cast<double>(heap.hblkhd) / 1048576.0);
#endif
        PrintMappings();
    }
    return 0;
}
