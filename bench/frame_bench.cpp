// What a frame, a placement and a restore cost as the board grows, on the real game: `continue` of a
// saved board (until every tile's chains were searched), the idle headless frame of the "Game"
// scene, and a confirmation on the real path (the tile dropped on a place zone through the placement
// controller, the engine stepped, Place pressed) for a chain of 10 and of 1,000 tiles. A
// change-driven engine keeps the frame and the placement flat in the board size.
#include <benchmark/benchmark.h>

#include "RealGame.h"
#include "board/ShownPlaceZones.h"
#include "board/UIDragAndDropZone.h"
#include "platform/physics/PhysicsWorld.h"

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
    for (auto _ : state) {
        Engine::Get().Step(RealGame::kFrame);
        synced += physics.lastSyncCount();
    }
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
// one, which over the iterations of one run is a fraction of the board.
void BM_Confirmation(benchmark::State& state) {
    const int tiles = static_cast<int>(state.range(0)), chain = static_cast<int>(state.range(1));
    Board& board = BoardOf(tiles, chain);
    hexmoor::board::HexOfWorld* end = board.ok ? RealGame::CellAt(board.east) : nullptr;
    if (!end) {
        state.SkipWithError("board not restored");
        return;
    }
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
    ->Unit(benchmark::kMillisecond);

}  // namespace
