// Median frame time of the real renderer drawing boards of 500, 2,000 and 10,000 tiles at 1280x720
// on SDL's offscreen driver (no X needed), the whole board in view; and a 2,000-tile board seen from
// the game's playing distance (decorations drawn). Run: build/bench/render_bench
// llvmpipe draws with every core: the machine's load average is printed beside the figures, since a
// busy machine slows it down several times over.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "board/HexCoord.h"
#include "look/TileVisual.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Renderer.h"

using namespace hexmoor::platform;
using hexmoor::board::HexCoord;
using hexmoor::look::TileVisual;

namespace {
// A handful of tile kinds as a designer would make them: mostly one or two kinds per tile.
const TileVisual::SideKinds kTiles[] = {
    {"Forest", "Forest", "Forest", "Nothing", "Forest", "Nothing"}, {"Field", "Field", "Road", "Road", "Field", "Field"},
    {"River", "Nothing", "Nothing", "Forest", "Nothing", "River"},  {"City", "City", "Road", "City", "Nothing", "Road"},
    {"Lake", "Lake", "Lake", "Lake", "Lake", "Lake"},               {"Rails", "Nothing", "Field", "Field", "Nothing", "Rails"},
    {"Forest", "Sawmill", "Forest", "Forest", "Nothing", "Forest"}, {"River", "Field", "WaterMill", "Field", "Field", "River"},
    {"Field", "Barn", "Field", "Nothing", "Field", "Field"},        {"Nothing", "Nothing", "Bonus", "Nothing", "Nothing", "Nothing"},
    {"Road", "Forest", "Forest", "Road", "Nothing", "Nothing"},     {"City", "City", "City", "City", "City", "Road"},
};

// Axial coordinates of the n-th cell of a spiral from the origin.
HexCoord Spiral(int n) {
    using hexmoor::board::Side;
    static constexpr Side kWalk[6] = {Side::Right, Side::TopRight, Side::TopLeft, Side::Left, Side::BottomLeft, Side::BottomRight};
    HexCoord place;
    if (n == 0) return place;
    int ring = 1, count = 1;
    while (count + 6 * ring <= n) {
        count += 6 * ring;
        ++ring;
    }
    int k = n - count;
    for (int step = 0; step < ring; ++step) place = place.Neighbour(Side::BottomLeft);
    for (Side side : kWalk)
        for (int step = 0; step < ring && k > 0; ++step, --k) place = place.Neighbour(side);
    return place;
}

// A roughly round board of `tiles` tiles, a sun, a sky light and a camera that sees all of it.
Camera* BuildBoard(int tiles) {
    float extent = 1.0f;
    for (int i = 0; i < tiles; ++i) {
        const HexCoord place = Spiral(i);
        TileVisual* t = TileVisual::Create(kTiles[static_cast<size_t>(i * 7 + place.q * 3) % std::size(kTiles)]);
        const Vector3 p = place.WorldPosition();
        t->transform()->SetPosition(p);
        extent = std::max(extent, glm::length(p));
    }
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetEulerAngles({50, 0, 0});
    camGo->transform()->SetPosition(-camGo->transform()->forward() * (extent / std::tan(glm::radians(22.5f)) * 1.05f + 2.0f));
    auto* cam = camGo->AddComponent<Camera>();
    cam->fieldOfView = 45.0f;
    cam->farClipPlane = 400.0f;
    cam->backgroundColor = {0.48f, 0.70f, 0.86f, 1.0f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, -35, 0});
    auto* l = sun->AddComponent<Light>();
    l->color = {1.0f, 0.93f, 0.80f};
    l->intensity = 0.85f;
    auto* sky = GameObject::Create("Sky Light")->AddComponent<Light>();
    sky->type = Light::Type::Ambient;
    sky->color = {0.46f, 0.52f, 0.62f};
    sky->groundColor = {0.28f, 0.25f, 0.20f};
    return cam;
}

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
    Camera* cam = BuildBoard(static_cast<int>(state.range(0)));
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
