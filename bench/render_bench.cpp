// Frame time of the real game in a 1280x720 window: the "Game" scene of a continued free game of
// 2,000 and 10,000 tiles (RealGame), seen whole and from the game's own start view (a player's
// distance, a dozen tiles across). A frame is what the window does: the engine's step, the draw with
// the interface, the swap, finished with glFinish. Beside the median: the engine step, the batching,
// draw calls, triangles, the chunks sent again, and the process's resident memory with that board.
// Beside the still board, two variants measure what a frame costs when something changes: a car
// drives near the centre, in either view (the kept shadow map of the settled board under a moving
// caster), and, seen whole, a tile is laid every kLayEvery frames at the board's east end (its
// chunk sent again in slices, the settled shadow map drawn anew); the laying itself, game work the
// placement benchmarks time, is left out of the figures. HEXMOOR_ANTIALIASING picks the
// anti-aliasing (the driver's choice by default; it is printed).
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
#include "board/HexSideData.h"
#include "chains/ChainDetection.h"
#include "chains/Traffic.h"
#include "input/CameraBoardBounds.h"
#include "platform/app/Window.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "scenes/VehicleTemplates.h"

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

// What happens on the board while the frames are timed.
enum Activity { kStill = 0, kCarDriving = 1, kTilesLaid = 2 };
constexpr int kLayEvery = 30;  // frames: two tiles a second

// The board of the last setup, kept for the views of the same size (the laying variant, registered
// last of a size, grows it).
struct Board {
    int tiles = 0;
    float radius = 0.0f;
    bool ok = false;
    RealGame::Axial eastEnd{};  // where the first tile is laid, east of it
    Ref<hexmoor::board::HexOfWorld> lastLaid;  // the chain laid so far, across repetitions
};
Board& BoardOf(int tiles) {
    static Board board;
    if (board.ok && board.tiles == tiles) return board;
    board = Board{};
    board.tiles = tiles;
    if (!RealGame::ToMenu()) return board;
    for (int i = 0; i < 5; ++i) {
        Engine::Get().Step(RealGame::kFrame);
        SharedWindow().Draw();
    }
    const double menu = ResidentMegabytes();
    board.eastEnd = RealGame::WriteSave(tiles, 10);
    board.ok = RealGame::Continue(tiles) >= 0.0;
    std::printf("render_bench: resident memory %.0f MB at the menu (drawn), %.0f MB with the board of %d tiles restored (not drawn yet)\n", menu,
                ResidentMegabytes(), tiles);
    for (const auto& a : RealGame::Rings(tiles)) board.radius = std::max(board.radius, glm::length(RealGame::WorldOf(a)));
    for (int i = 0; i < 120; ++i) Engine::Get().Step(RealGame::kFrame);  // the start-up's camera moves and refreshes settle
    return board;
}

// A car of the game's own template shuttling over five tiles of the first ring, in both views.
GameObject* AddCar() {
    auto* tracker = Engine::Get().FindObjectOfType<hexmoor::chains::ChainDetection>();
    const auto prefab = hexmoor::scenes::VehicleTemplates::For(hexmoor::board::HexSideData::SideType::Road);
    if (!tracker || !prefab) return nullptr;
    std::vector<Vector3> route;
    for (const auto& a : RealGame::Rings(5)) route.push_back(RealGame::WorldOf(a) + Vector3(0.0f, 0.12f, 0.0f));
    GameObject* object = prefab->Instantiate(route.front(), kIdentityRotation);
    object->SetName(hexmoor::persistence::PrefsKeys::VehicleName(1, hexmoor::persistence::PrefsKeys::CAR_NAME_WORD));
    auto* car = object->GetComponent<hexmoor::chains::Traffic>();
    car->wayPoints = route;
    car->forCopy = route;
    car->BuildingWayOfMovement();
    tracker->AddNumberTransport(object, hexmoor::persistence::PrefsKeys::CAR_NAME_WORD);
    return object;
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
    const auto activity = static_cast<Activity>(state.range(2));
    Board& board = BoardOf(tiles);
    Camera* cam = Camera::main();
    if (!board.ok || !cam) {
        state.SkipWithError("board not restored");
        return;
    }
    GameObject* car = activity == kCarDriving ? AddCar() : nullptr;
    if (activity == kCarDriving && !car) {
        state.SkipWithError("no car");
        return;
    }
    hexmoor::board::HexOfWorld* lastLaid = nullptr;
    if (activity == kTilesLaid) lastLaid = board.lastLaid ? board.lastLaid.get() : RealGame::CellAt(board.eastEnd);
    Renderer& r = window.renderer();
    std::vector<double> ms, step, scene;
    double settledMaps = 0, movingMaps = 0, bytesSent = 0;  // over the timed frames
    double layingMs = 0;  // processor time of the laying, taken out of the frames'
    int frameCount = 0, laid = 0;
    bool timed = false;
    auto frame = [&] {
        if (lastLaid && timed && ++frameCount % kLayEvery == 0) {
            state.PauseTiming();
            const double before = ProcessorMs();
            if (auto* placed = RealGame::PlaceEastOf(lastLaid)) {
                lastLaid = placed;
                ++laid;
            }
            layingMs += ProcessorMs() - before;
            state.ResumeTiming();
        }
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
        Renderer::SaveScreenshot(std::string(dir) + "/render_bench-" + std::to_string(tiles) + (whole ? "-whole" : "-play") +
                                 (activity == kCarDriving ? "-car.png" : activity == kTilesLaid ? "-laying.png" : ".png"));
    ms.clear();
    step.clear();
    scene.clear();
    settledMaps = movingMaps = bytesSent = layingMs = 0;
    laid = 0;
    timed = true;
    const double cpu0 = ProcessorMs();
    for (auto _ : state) frame();
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    const double cpuMs = (ProcessorMs() - cpu0 - layingMs) / frames;
    if (car) Destroy(car);
    if (activity == kTilesLaid) board.lastLaid = lastLaid;
    double mean = 0;
    for (double m : ms) mean += m / static_cast<double>(std::max<size_t>(ms.size(), 1));
    auto medianOf = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double median = medianOf(ms), stepMs = medianOf(step), sceneMs = medianOf(scene), rss = ResidentMegabytes();
    if (activity == kTilesLaid && laid == 0 && state.iterations() >= 2 * kLayEvery) {
        state.SkipWithError("no tile was laid");
        return;
    }
    const Renderer::Stats& s = r.stats();
    state.counters["median_ms"] = median;
    state.counters["mean_ms"] = mean;
    state.counters["tiles_laid"] = laid;
    state.counters["processor_ms"] = cpuMs;
    state.counters["engine_step_ms"] = stepMs;
    state.counters["batching_ms"] = sceneMs;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(s.triangles);
    state.counters["rss_mb"] = rss;
    state.counters["shadow_settled"] = settledMaps / frames;
    state.counters["shadow_moving"] = movingMaps / frames;
    state.counters["bytes_sent"] = bytesSent / frames;
    const char* what = activity == kCarDriving ? ", a car driving" : activity == kTilesLaid ? ", tiles laid" : "";
    std::printf("render_bench: %6d tiles at %dx%d, %s%s: median frame %.2f ms (mean %.2f), processor %.2f ms (engine step %.2f, batching %.2f, draw and swap %.2f; "
                "%d draw calls, %lld triangles, %d chunks sent; a frame: shadow maps %.2f settled + %.2f moving, %.0f bytes sent; RSS %.0f MB; "
                "load %.1f; anti-aliasing %s)\n",
                tiles, Screen::width, Screen::height, whole ? "whole board" : "play view  ", what, median, mean, cpuMs, stepMs, sceneMs, median - stepMs - sceneMs,
                s.drawCalls, static_cast<long long>(s.triangles), s.chunksPacked, settledMaps / frames, movingMaps / frames, bytesSent / frames, rss,
                LoadAverage(), AntiAliasingMode::Name(r.antiAliasing()));
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"tiles", "play", "activity"})
    ->Args({2000, 0, kStill})
    ->Args({2000, 1, kStill})
    ->Args({2000, 0, kCarDriving})
    ->Args({2000, 1, kCarDriving})
    ->Args({2000, 0, kTilesLaid})
    ->Args({10000, 0, kStill})
    ->Args({10000, 1, kStill})
    ->Args({10000, 0, kCarDriving})
    ->Args({10000, 1, kCarDriving})
    ->Args({10000, 0, kTilesLaid})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

}  // namespace
