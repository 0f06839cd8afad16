// Median frame time of the real renderer drawing boards of 500, 2,000 and 10,000 tiles at 1280x720
// on SDL's offscreen driver (no X needed), the whole board in view; and a 2,000-tile board seen from
// the game's playing distance (decorations drawn). Run: build/bench/render_bench
// llvmpipe draws with every core: the machine's load average is printed beside the figures, since a
// busy machine slows it down several times over.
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
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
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
    Camera* cam = DemoScene::BuildBoard(static_cast<int>(state.range(0)));
    const bool playView = state.range(1) != 0;
    if (playView) {
        // About as near as a player sits: a dozen tiles across the screen.
        cam->transform()->SetPosition(-cam->transform()->forward() * 9.0f);
    }
    HeadlessDriver driver;
    std::vector<double> ms, step, scene;
    Renderer& r = window.renderer();
    for (int i = 0; i < 3; ++i) {  // warm up: uploads, texture generation
        driver.Frame();
        r.RenderFrame(1280, 720);
        glFinish();
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        driver.Frame();
        auto ts = std::chrono::steady_clock::now();
        r.RenderFrame(1280, 720);
        step.push_back(std::chrono::duration<double, std::milli>(ts - t0).count());
        scene.push_back(r.stats().sceneMs);
        glFinish();  // the frame is done when the pixels are
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    auto medianOf = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double median = medianOf(ms), stepMs = medianOf(step), sceneMs = medianOf(scene);
    state.counters["engine_step_ms"] = stepMs;
    state.counters["batching_ms"] = sceneMs;
    state.counters["median_ms"] = median;
    state.counters["draw_calls"] = r.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(r.stats().triangles);
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    std::printf("render_bench: %6lld tiles at 1280x720, %s: median frame %.2f ms (engine step %.2f, batching %.2f, GL %.2f; %d draw calls, %lld triangles, %d culled; load %.1f)\n",
                static_cast<long long>(state.range(0)), playView ? "play view " : "whole board", median, stepMs, sceneMs, median - stepMs - sceneMs, r.stats().drawCalls,
                static_cast<long long>(r.stats().triangles), r.stats().culled, load);
    Engine::Get().Reset();
}
BENCHMARK(BM_RenderBoard)
    ->Args({500, 0})
    ->Args({2000, 0})
    ->Args({10000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
}  // namespace
