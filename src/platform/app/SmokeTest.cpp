/*
 * Takes the drawing path from a real window to a picture read back from disk, and judges that
 * picture by its colours and contrast. Run tidies up the draw list, the engine and the season
 * before it reports the verdict, so a failed check leaves no scene behind either. The picture file
 * stays where it was saved, and both messages name it.
 */
#include "platform/app/SmokeTest.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <stb_image.h>
#include <unistd.h>

#include "platform/app/DemoScene.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMeshFactory.h"


namespace hexmoor::platform {

bool SmokeTest::LooksDrawn(const std::string& path, std::string& why) {
    int w = 0, h = 0, n = 0;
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
        // Five bits of each channel are kept, so close shades count as one colour: 200 and 207
        // both give 25, while 208 gives 26.
        colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
        double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += lum;
        sumSq += lum * lum;
    }
    stbi_image_free(data);
    // For a picture of one shade, rounding can bring the variance slightly below zero, and its
    // square root would be NaN.
    double mean = sum / count, stddev = std::sqrt(std::max(0.0, sumSq / count - mean * mean));
    // Either test alone can be fooled: a picture half black and half white has a contrast of 127.5
    // but two colours.
    if (colours.size() < 64 || stddev < 8.0) {
        why = "the picture is blank (" + std::to_string(colours.size()) + " colours, contrast " + std::to_string(stddev) + ")";
        return false;
    }
    return true;
}

int SmokeTest::Run(int width, int height, const std::string& screenshotPath) {
    Window window;
    Window::Options o;
    o.title = "Hexmoor smoke test";
    o.width = width;
    o.height = height;
    if (!window.Open(o)) {
        std::fprintf(stderr, "hexmoor: smoke test: cannot open a window with OpenGL 3.3 (see the log above)\n");
        return 1;
    }
    // HEXMOOR_SMOKE_SEASON shows another season's look (for a person checking the pictures).
    const char* season = std::getenv("HEXMOOR_SMOKE_SEASON");
    DemoScene::BuildShowcase(season ? season : "Summer");
    // More than one frame, because Window::StepAndDraw may leave out the drawing of a step that
    // woke a scene.
    for (int i = 0; i < 5; ++i) window.Frame();
    std::string path = screenshotPath;
    if (path.empty()) {
        std::error_code ec;
        auto dir = std::filesystem::temp_directory_path(ec);
        if (ec) dir = ".";
        path = (dir / ("hexmoor-smoke-" + std::to_string(getpid()) + ".png")).string();
    }
    if (!Renderer::SaveScreenshot(path)) {
        std::fprintf(stderr, "hexmoor: smoke test: the screenshot could not be saved to %s\n", path.c_str());
        return 1;
    }
    std::string why;
    bool ok = LooksDrawn(path, why);
    // The scene is taken down while the window's GL context still exists; Close ends that context.
    Renderer::uiDrawList().Clear();
    Engine::Get().Reset();
    TileMeshFactory::SetSeason("Summer");
    window.Close();
    if (!ok) {
        std::fprintf(stderr, "hexmoor: smoke test failed: %s (%s)\n", why.c_str(), path.c_str());
        return 1;
    }
    std::printf("hexmoor: smoke test passed: %dx%d window, screenshot %s\n", Screen::width, Screen::height, path.c_str());
    return 0;
}

}  // namespace hexmoor::platform
