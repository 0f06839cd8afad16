// Median frame time of the real renderer drawing boards of 500, 2,000 and 10,000 tiles at 1280x720
// on SDL's offscreen driver (no X needed). Run: build/bench/render_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "platform/app/DemoScene.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"

using namespace hexmoor::platform;

namespace {
Window& SharedWindow() {
    static Window window;
    if (!window.isOpen()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Options o;
        o.width = 1280;
        o.height = 720;
        o.hidden = true;
        o.vsync = false;
        window.Open(o);
    }
    return window;
}

void BM_RenderBoard(benchmark::State& state) {
    Window& window = SharedWindow();
    if (!window.isOpen()) {
        state.SkipWithError("no GL context (offscreen driver)");
        return;
    }
    Engine::Get().Reset();
    Renderer::uiDrawList().Clear();
    DemoScene::BuildBoard(static_cast<int>(state.range(0)));
    HeadlessDriver driver;
    std::vector<double> ms;
    Renderer& r = window.renderer();
    for (int i = 0; i < 3; ++i) {  // warm up: uploads, texture generation
        driver.Frame();
        r.RenderFrame(1280, 720);
        glFinish();
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        driver.Frame();
        r.RenderFrame(1280, 720);
        glFinish();  // the frame is done when the pixels are
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["draw_calls"] = r.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    std::printf("render_bench: %6lld tiles at 1280x720: median frame %.2f ms (%d draw calls, %lld triangles)\n",
                static_cast<long long>(state.range(0)), median, r.stats().drawCalls, static_cast<long long>(r.stats().triangles));
    Engine::Get().Reset();
}
BENCHMARK(BM_RenderBoard)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
}  // namespace
