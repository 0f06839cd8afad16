// Frame time of the real game in a 1280x720 window: the "Game" scene of a continued free game of
// 2,000 and 10,000 tiles (RealGame), seen whole and from the game's own start view (a player's
// distance, a dozen tiles across). A frame is what the window does: the engine's step, the draw with
// the interface, the swap, finished with glFinish. Beside the median: the engine step, the batching,
// draw calls, triangles, the chunks sent again, and the process's resident memory with that board.
// Run under Xvfb as scripts/bench does:
//   xvfb-run -a -s "-screen 0 1280x720x24" build-bench/bench/render_bench --benchmark_filter=tiles:2000/
// (one board size a process, so the memory figure is that board's); without a display it falls back
// to SDL's offscreen driver. HEXMOOR_BENCH_SHOTS=DIR keeps a picture of each view there. llvmpipe draws with every core: the load average is printed beside the
// figures, since a busy machine slows it down several times over.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/resource.h>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "RealGame.h"
#include "input/CameraBoardBounds.h"
#include "platform/app/Window.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

using hexmoor::bench::RealGame;
using namespace hexmoor::platform;

namespace {

Window& SharedWindow() {
    static Window window;
    if (!window.isOpen()) {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Options o;
        o.width = 1280;
        o.height = 720;
        o.vsync = false;
        window.Open(o);
    }
    return window;
}

double ResidentMegabytes() {
    double mb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %lf kB", &mb) == 1) break;
        std::fclose(f);
    }
    return mb / 1024.0;
}

// The board of the last setup, kept for the views of the same size.
struct Board {
    int tiles = 0;
    float radius = 0.0f;
    bool ok = false;
};
Board& BoardOf(int tiles) {
    static Board board;
    if (board.ok && board.tiles == tiles) return board;
    board = {tiles, 0.0f, false};
    if (!RealGame::ToMenu()) return board;
    for (int i = 0; i < 5; ++i) {
        Engine::Get().Step(RealGame::kFrame);
        SharedWindow().Draw();
    }
    const double menu = ResidentMegabytes();
    RealGame::WriteSave(tiles, 10);
    board.ok = RealGame::Continue(tiles) >= 0.0;
    std::printf("render_bench: resident memory %.0f MB at the menu (drawn), %.0f MB with the board of %d tiles restored (not drawn yet)\n", menu,
                ResidentMegabytes(), tiles);
    for (const auto& a : RealGame::Rings(tiles)) board.radius = std::max(board.radius, glm::length(RealGame::WorldOf(a)));
    for (int i = 0; i < 120; ++i) Engine::Get().Step(RealGame::kFrame);  // the start-up's camera moves and refreshes settle
    return board;
}

// Where the view puts the game's camera, set after each step (the game's camera controls keep a
// player's heights; the whole board is farther than a player may go).
Vector3 ViewPosition(const Camera& cam, const Board& board, bool whole) {
    const Quaternion rotation = cam.transform()->rotation();
    const float r = whole ? board.radius + 1.0f : 0.0f;
    return hexmoor::input::CameraBoardBounds::FramingPosition({-r, -r}, {r, r}, rotation, cam.fieldOfView, cam.aspect());
}

// Processor time of the whole process (every llvmpipe thread included), in milliseconds: less
// swayed by a busy machine than the wall clock.
double ProcessorMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

double LoadAverage() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

void BM_GameFrame(benchmark::State& state) {
    Window& window = SharedWindow();
    if (!window.isOpen()) {
        state.SkipWithError("no window");
        return;
    }
    const int tiles = static_cast<int>(state.range(0));
    const bool whole = state.range(1) == 0;
    Board& board = BoardOf(tiles);
    Camera* cam = Camera::main();
    if (!board.ok || !cam) {
        state.SkipWithError("board not restored");
        return;
    }
    Renderer& r = window.renderer();
    std::vector<double> ms, step, scene;
    double settledMaps = 0, movingMaps = 0, bytesSent = 0;  // over the timed frames
    auto frame = [&] {
        const auto t0 = std::chrono::steady_clock::now();
        window.PumpEvents();
        Engine::Get().Step(RealGame::kFrame);
        cam->transform()->SetPosition(ViewPosition(*cam, board, whole));
        const auto ts = std::chrono::steady_clock::now();
        window.Draw();
        glFinish();  // the frame is done when the pixels are
        const auto t1 = std::chrono::steady_clock::now();
        step.push_back(std::chrono::duration<double, std::milli>(ts - t0).count());
        scene.push_back(r.stats().sceneMs);
        settledMaps += r.stats().shadowSettledDraws;
        movingMaps += r.stats().shadowMovingDraws;
        bytesSent += static_cast<double>(r.stats().bytesSent);
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    };
    for (int i = 0; i < 5; ++i) frame();  // warm up: the new view's chunks, textures
    if (const char* dir = std::getenv("HEXMOOR_BENCH_SHOTS"))
        Renderer::SaveScreenshot(std::string(dir) + "/render_bench-" + std::to_string(tiles) + (whole ? "-whole.png" : "-play.png"));
    ms.clear();
    step.clear();
    scene.clear();
    settledMaps = movingMaps = bytesSent = 0;
    const double cpu0 = ProcessorMs();
    for (auto _ : state) frame();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double cpuMs = (ProcessorMs() - cpu0) / frames;
    auto medianOf = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double median = medianOf(ms), stepMs = medianOf(step), sceneMs = medianOf(scene), rss = ResidentMegabytes();
    const Renderer::Stats& s = r.stats();
    state.counters["median_ms"] = median;
    state.counters["processor_ms"] = cpuMs;
    state.counters["engine_step_ms"] = stepMs;
    state.counters["batching_ms"] = sceneMs;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["rss_mb"] = rss;
    state.counters["shadow_settled"] = settledMaps / frames;
    state.counters["shadow_moving"] = movingMaps / frames;
    state.counters["bytes_sent"] = bytesSent / frames;
    std::printf("render_bench: %6d tiles at %dx%d, %s: median frame %.2f ms, processor %.2f ms (engine step %.2f, batching %.2f, draw and swap %.2f; "
                "%d draw calls, %lld triangles, %d chunks sent; a frame: shadow maps %.2f settled + %.2f moving, %.0f bytes sent; RSS %.0f MB; "
                "load %.1f; anti-aliasing %s)\n",
                tiles, Screen::width, Screen::height, whole ? "whole board" : "play view  ", median, cpuMs, stepMs, sceneMs, median - stepMs - sceneMs,
                s.drawCalls, static_cast<long long>(s.triangles), s.chunksPacked, settledMaps / frames, movingMaps / frames, bytesSent / frames, rss,
                LoadAverage(), AntiAliasingMode::Name(r.antiAliasing()));
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"tiles", "play"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
