/*
 * Drives the started game through a short script in a real window, then judges the two screenshots
 * it saved. The script runner steps the window through a WindowFrameHost, and the pictures are
 * read back from disk once the window is closed. A window that doesn't open, a script that doesn't
 * pass or a blank picture each ends the run with 1.
 */
#include "launch/SmokeTest.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include <stb_image.h>
#include <unistd.h>

#include "automation/ScriptRunner.h"
#include "launch/WindowFrameHost.h"
#include "platform/app/Window.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"

namespace hexmoor::launch {

using namespace platform;

namespace {
std::filesystem::path TempDirectory() {
    std::error_code ec;
    auto dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::filesystem::path(".") : dir;
}
}  // namespace

bool SmokeTest::LooksDrawn(const std::string& path, std::string& why) {
    int w = 0, h = 0, n = 0;
    // Asking for 3 channels makes the pixels RGB whatever the file holds, which the stride of 3
    // below relies on.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) {
        why = "cannot read " + path;
        return false;
    }
    std::set<uint32_t> colours;
    double sum = 0, sumSq = 0;
    const size_t count = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = data + i * 3;
        // Keeps the top 5 bits of each channel, so nearly equal shades count as one colour: (255,
        // 128, 7) becomes 31, 16, 0 and the key 32256.
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += lum;
        sumSq += lum * lum;
    }
    stbi_image_free(data);
    // The variance is the mean of the squares less the square of the mean; rounding can push it
    // just below zero on a flat picture, and the clamp keeps the root from being NaN.
    double mean = sum / count, stddev = std::sqrt(std::max(0.0, sumSq / count - mean * mean));
    // Either shortfall fails the picture: a single flat colour gives 1 colour and contrast near 0.
    if (colours.size() < 64 || stddev < 8.0) {
        why = "the picture is blank (" + std::to_string(colours.size()) + " colours, contrast " + std::to_string(stddev) + ")";
        return false;
    }
    return true;
}

int SmokeTest::Run(const CommandLine& options) {
    Window window;
    Window::Options o;
    o.title = "Hexmoor smoke test";
    o.width = options.width;
    o.height = options.height;
    if (!window.Open(o)) {
        std::fprintf(stderr, "hexmoor: smoke test: cannot open a window with OpenGL 3.3 (see the log above)\n");
        return 1;
    }
    window.SetInputSink(&InputSystem::Get());
    // The process id keeps runs at the same time from overwriting each other's pictures.
    const std::string stem = (TempDirectory() / ("hexmoor-smoke-" + std::to_string(getpid()))).string();
    const std::string shots[] = {stem + "-menu.png", stem + "-game.png"};
    // A player past the first tutorial block, for whom free play is open; the menu and the game are
    // looked at once their island and start picture have faded in.
    std::istringstream script("prefs set IsTutorial int 0\nstart\nseconds 0.6\nscreenshot " + shots[0] +
                              "\nfree\nseconds 1.6\nscreenshot " + shots[1] + "\n");
    WindowFrameHost host(window);
    automation::ScriptRunner runner(host);
    const auto outcome = runner.RunStream(script);
    window.Close();
    if (outcome != automation::ScriptRunner::Outcome::Passed) {
        std::fprintf(stderr, "hexmoor: smoke test failed: the game did not reach a free game (see above)\n");
        return 1;
    }
    for (const std::string& shot : shots) {
        std::string why;
        if (!LooksDrawn(shot, why)) {
            std::fprintf(stderr, "hexmoor: smoke test failed: %s (%s)\n", why.c_str(), shot.c_str());
            return 1;
        }
    }
    std::printf("hexmoor: smoke test passed: %dx%d window, screenshots %s and %s\n", Screen::width, Screen::height, shots[0].c_str(),
                shots[1].c_str());
    return 0;
}

}  // namespace hexmoor::launch
