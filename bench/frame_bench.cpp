// What a frame, a placement and a restore cost as the board grows, on the real game: `continue` of a
// saved board (until every tile's chains were searched), the idle headless frame of the "Game"
// scene, and a confirmation on the real path (the tile dropped on a place zone through the placement
// controller, the engine stepped, Place pressed) for a chain of 10 and of 1,000 tiles. A
// change-driven engine keeps the frame and the placement flat in the board size. The frames of one
// placement made with the mouse (the drag, the wait for Place, the turns, the frames after Place) are
// timed and their allocations counted apart.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <new>

#include "RealGame.h"
#include "board/ShownPlaceZones.h"
#include "board/UIDragAndDropZone.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

// Every allocation of this program is counted, so a benchmark can tell what a frame allocates.
// Not inlined: GCC would pair the inlined malloc and free with new and delete and warn.
namespace {
std::atomic<long> allocations{0};
}
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using hexmoor::bench::RealGame;
using hexmoor::platform::Engine;

namespace {

// The board of the last setup, reused by the benchmarks that ask for the same one.
struct Board {
    int tiles = 0, chain = 0;
    RealGame::Axial east;
    bool ok = false;
};
Board& BoardOf(int tiles, int chain) {
    static Board board;
    if (board.ok && board.tiles == tiles && board.chain == chain) return board;
    board = {tiles, chain, {}, false};
    if (!RealGame::ToMenu()) return board;
    board.east = RealGame::WriteSave(tiles, chain);
    board.ok = RealGame::Continue(tiles) >= 0.0;
    // Let the start-up work (camera moves, quest refreshes) settle.
    for (int i = 0; i < 120; ++i) Engine::Get().Step(RealGame::kFrame);
    return board;
}

void BM_Continue(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        double seconds = -1.0;
        if (RealGame::ToMenu()) {
            RealGame::WriteSave(tiles, 10);
            seconds = RealGame::Continue(tiles);
        }
        if (seconds < 0.0) {
            state.SkipWithError("board not restored");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_Continue)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    if (!BoardOf(tiles, 10).ok) {
        state.SkipWithError("board not restored");
        return;
    }
    auto& physics = hexmoor::platform::PhysicsWorld::Get();
    size_t synced = 0;
    const long allocated = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        Engine::Get().Step(RealGame::kFrame);
        synced += physics.lastSyncCount();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations.load(std::memory_order_relaxed) - allocated) /
                                     static_cast<double>(state.iterations());
    state.counters["tiles"] = tiles;
    state.counters["lateUpdating"] = static_cast<double>(Engine::Get().lateUpdatingCount());
    state.counters["updating"] = static_cast<double>(Engine::Get().updatingCount());
    state.counters["collidersSynced/frame"] = static_cast<double>(synced) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Arg(100)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The finger leaves the tile tray with the tile in hand (every cell shows the zones of its free
// places inside the border) and comes back (they all hide again): the drag start and its undoing.
void BM_DragStart(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    if (!BoardOf(tiles, 10).ok) {
        state.SkipWithError("board not restored");
        return;
    }
    size_t shown = 0;
    for (auto _ : state) {
        hexmoor::board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);
        shown = hexmoor::board::ShownPlaceZones::count();
        hexmoor::board::UIDragAndDropZone::OnPointerEnterZone.Invoke(true);
    }
    state.counters["tiles"] = tiles;
    state.counters["zonesShown"] = static_cast<double>(shown);
}
BENCHMARK(BM_DragStart)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each iteration lays one more field tile at the chain's east end: the chain and the board grow by
// one, which over the iterations of one run is a fraction of the board. Each repetition lays the
// board again (on the memory the last one left, as a second game does); a placement takes a few
// tenths of a millisecond, so the medians of the repetitions are what the summary compares.
void BM_Confirmation(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0)), chain = static_cast<int>(state.range(1));
    Board& board = BoardOf(tiles, chain);
    hexmoor::board::HexOfWorld* end = board.ok ? RealGame::CellAt(board.east) : nullptr;
    if (!end) {
        state.SkipWithError("board not restored");
        return;
    }
    if (auto* deck = hexmoor::board::SingletonHexCollection::Instance()) RealGame::HoldChainTile(*deck);
    long frames = 0;
    for (auto _ : state) {
        int stepped = 0;
        end = RealGame::PlaceEastOf(end, &stepped);
        frames += stepped;
        if (!end) {
            state.SkipWithError("the placement was refused");
            break;
        }
    }
    board.ok = false;  // the board has grown: the next benchmark lays its own
    state.counters["tiles"] = tiles;
    state.counters["chain"] = chain;
    state.counters["frames/placement"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Confirmation)
    ->ArgNames({"tiles", "chain"})
    ->Args({100, 10})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({1000, 1000})
    ->Args({10000, 1000})
    ->Iterations(40)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One placement with the mouse, its frames timed by phase: the tile in hand dragged from the tray
// to the free place east of the chain's end and released there, the frames waiting for Place while
// the camera turns to the tile, two taps that turn it, and the frames after Place until the camera
// is back. The time is that of one frame on the processor, averaged over the frames of the phase.
class PhaseFrames {
public:
    enum Phase { kDrag, kWait, kTurn, kConfirm, kPhases };
    static constexpr const char* kNames[kPhases] = {"drag", "wait", "turn", "confirm"};
    double seconds[kPhases] = {};
    long frames[kPhases] = {};
    long allocs[kPhases] = {};

    // Returns the new cell, or none when a step of the placement did not happen.
    hexmoor::board::HexOfWorld* Place(hexmoor::board::HexOfWorld* end) {
        using namespace hexmoor;
        using board::BuildingCellDetection;
        using platform::MouseButton;
        auto& in = platform::InputSystem::Get();
        platform::Camera* camera = platform::Camera::main();
        board::UIDragAndDropZone* tray = nullptr;
        for (auto* z : Engine::Get().FindObjectsOfType<board::UIDragAndDropZone>())
            if (z->GetComponent<platform::RectTransform>()) tray = z;
        auto* deck = board::SingletonHexCollection::Instance();
        if (!camera || !tray || !end || !deck) return nullptr;
        RealGame::HoldChainTile(*deck);
        // The view centred on the chain's end (untimed), as a player pans to where the tile goes.
        const platform::Ray middle = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
        if (std::abs(middle.direction.y) > 1e-4f) {
            const platform::Vector3 ground = middle.origin - middle.direction * (middle.origin.y / middle.direction.y);
            const platform::Vector3 shift = end->transform()->position() - ground;
            camera->transform()->SetPosition(camera->transform()->position() + platform::Vector3(shift.x, 0.0f, shift.z));
            Engine::Get().Step(RealGame::kFrame);
        }
        const glm::vec4 r = tray->GetComponent<platform::RectTransform>()->screenRect();
        const glm::vec2 from{r.x + r.z * 0.5f, r.y + r.w * 0.5f};
        const glm::vec2 to(camera->WorldToScreenPoint(end->SpawnPointPosition(board::Side::Right)));
        in.MouseMove(from);
        Frame(kDrag);
        in.MouseButtonDown(MouseButton::Left, from);
        Frame(kDrag);
        constexpr int kDragFrames = 30;
        for (int i = 1; i <= kDragFrames; ++i) {
            in.MouseMove(from + (to - from) * (static_cast<float>(i) / kDragFrames));
            Frame(kDrag);
        }
        in.MouseButtonUp(MouseButton::Left, to);
        Frame(kDrag);
        platform::Ref<board::HexOfWorld> placed = BuildingCellDetection::lastCreatedCell;
        if (!placed) return nullptr;
        for (int i = 0; i < 45; ++i) Frame(kWait);  // the camera turns to the tile in 0.7 s
        for (int turn = 0; turn < 2 && placed; ++turn) {
            const glm::vec2 at(camera->WorldToScreenPoint(placed->transform()->position()));
            in.MouseMove(at);
            Frame(kTurn);
            in.MouseButtonDown(MouseButton::Left, at);
            Frame(kTurn);
            in.MouseButtonUp(MouseButton::Left, at);
            Frame(kTurn);
            if (!placed || !placed->isRotating) return nullptr;
            while (placed && placed->isRotating) Frame(kTurn);
            for (int i = 0; i < 3; ++i) Frame(kTurn);  // the physics step after the turn
        }
        auto* controller = Engine::Get().FindObjectOfType<BuildingCellDetection>();
        hexmoor::platform::Button* button = controller ? controller->buttonPlace.get() : nullptr;
        if (!placed || !button || !button->IsInteractable()) return nullptr;
        button->Press();
        for (int i = 0; i < 90; ++i) Frame(kConfirm);  // the camera returns after a second
        return placed.get();
    }

private:
    // This thread's processor time: on a loaded machine it leaves out the waits for other programs.
    static double ThreadSeconds() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
    void Frame(Phase phase) {
        const long a = allocations.load(std::memory_order_relaxed);
        const double t0 = ThreadSeconds();
        Engine::Get().Step(RealGame::kFrame);
        seconds[phase] += ThreadSeconds() - t0;
        allocs[phase] += allocations.load(std::memory_order_relaxed) - a;
        ++frames[phase];
    }
};

void BM_PlacementFrames(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0));
    Board& board = BoardOf(tiles, 10);
    hexmoor::board::HexOfWorld* end = board.ok ? RealGame::CellAt(board.east) : nullptr;
    if (!end) {
        state.SkipWithError("board not restored");
        return;
    }
    PhaseFrames phases;
    for (auto _ : state) {
        end = phases.Place(end);
        if (!end) {
            state.SkipWithError("the placement with the mouse did not go through");
            break;
        }
    }
    board.ok = false;  // the board has grown
    long frames = 0;
    double seconds = 0.0;
    for (int p = 0; p < PhaseFrames::kPhases; ++p) {
        const double n = static_cast<double>(std::max(phases.frames[p], 1L));
        state.counters[std::string(PhaseFrames::kNames[p]) + "_us"] = phases.seconds[p] * 1e6 / n;
        state.counters[std::string(PhaseFrames::kNames[p]) + "_allocs"] = static_cast<double>(phases.allocs[p]) / n;
        frames += phases.frames[p];
        seconds += phases.seconds[p];
    }
    state.counters["tiles"] = tiles;
    state.counters["frame_us"] = seconds * 1e6 / static_cast<double>(std::max(frames, 1L));
}
BENCHMARK(BM_PlacementFrames)->Arg(100)->Arg(2000)->Arg(10000)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
