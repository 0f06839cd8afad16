// Cost of the physics queries as the board grows: overlap spheres (the neighbour queries), camera rays
// onto the board, and rays that cross the board without hitting. With a spatial hash the per-query
// figures stay flat from 100 to 100,000 colliders; the per-step sync costs the colliders that moved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "board/HexCoord.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace hexmoor::platform;

namespace {

constexpr int kCellLayer = 8;

struct Board {
    int size = 0;
    int columns = 0;
    std::vector<Vector3> centres;
};

// A roughly square hex board of `count` cells: neighbours 1.0 apart, rows 0.866 apart, odd rows
// shifted by half a cell.
Board& BoardOf(int count) {
    static Board board;
    if (board.size == count) return board;
    Engine::Get().Reset();
    PhysicsWorld::Get().Reset();
    board = Board{};
    board.size = count;
    board.columns = std::max(1, int(std::lround(std::sqrt(double(count)))));
    for (int i = 0; i < count; ++i) {
        const int row = i / board.columns, col = i % board.columns;
        const Vector3 centre = hexmoor::board::HexCoord(col - row / 2, row).WorldPosition();
        GameObject* go = GameObject::Create("Hex");
        go->SetLayer(kCellLayer);
        go->transform()->SetPosition(centre);
        go->AddComponent<HexPrismCollider>();
        board.centres.push_back(centre);
    }
    PhysicsWorld::Get().SyncTransforms();
    return board;
}

// The cells queried: anywhere on the board (cold caches: the worst case), or a walk from cell to
// neighbouring cell (as the game queries around the tile just laid). Fixed sequences, the same for
// every run.
struct Picker {
    explicit Picker(uint64_t seed, bool nearby) : state(seed), nearby(nearby) {}
    const Vector3& Next(const Board& b) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        const size_t n = b.centres.size();
        if (!nearby) return b.centres[(state >> 33) % n];
        static constexpr int kSteps[6][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}};
        const auto& step = kSteps[(state >> 33) % 6];
        const long cols = b.columns, rows = long((n + cols - 1) / cols);
        col = (col + step[0] + cols) % cols;
        row = (row + step[1] + rows) % rows;
        const size_t i = size_t(row * cols + col);
        return b.centres[i < n ? i : n - 1];
    }
    uint64_t state;
    bool nearby;
    long col = 0, row = 0;
};

// Grid cells and shapes looked at per query, averaged over every query of the run.
struct QueryAverages {
    size_t queries = 0, cells = 0, shapes = 0;
    void Add() {
        ++queries;
        cells += PhysicsWorld::Get().lastQueryStats().cellsVisited;
        shapes += PhysicsWorld::Get().lastQueryStats().shapesTested;
    }
    void Report(benchmark::State& state) const {
        state.counters["cells/query"] = queries ? double(cells) / double(queries) : 0.0;
        state.counters["shapes/query"] = queries ? double(shapes) / double(queries) : 0.0;
    }
};

void BM_OverlapSphere(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    std::vector<Collider*> found;
    Picker pick(1, state.range(1) != 0);
    size_t total = 0;
    QueryAverages averages;
    for (auto _ : state) {
        // A neighbour query: the centre of the place beyond one side, radius 0.25.
        const Vector3 p = pick.Next(b) + Vector3(1.0f, 0.0f, 0.0f);
        total += PhysicsWorld::Get().OverlapSphere(p, 0.25f, LayerMask::FromLayer(kCellLayer), found);
        averages.Add();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found/query"] = double(total) / double(state.iterations());
    averages.Report(state);
}

void BM_RaycastCameraOntoBoard(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    Picker pick(2, state.range(1) != 0);
    size_t hits = 0;
    QueryAverages averages;
    for (auto _ : state) {
        // The touch ray of a camera 10 above and 10 behind, at Euler (45, 0, 0), towards a cell.
        const Vector3 target = pick.Next(b);
        const Vector3 eye = target + Vector3(0.1f, 10.0f, -10.0f);
        auto hit = PhysicsWorld::Get().Raycast(Ray(eye, target - eye), 100.0f, LayerMask::FromLayer(kCellLayer));
        hits += hit.has_value();
        averages.Add();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
    averages.Report(state);
}

void BM_RaycastAcrossBoardMissing(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    Picker pick(3, state.range(1) != 0);
    QueryAverages averages;
    for (auto _ : state) {
        // 20 units through the cells on a layer nothing is on: every crossed cell is looked at.
        const Vector3 start = pick.Next(b);
        auto hit = PhysicsWorld::Get().Raycast(Ray(start, {1.0f, 0.0f, 0.3f}), 20.0f, LayerMask::FromLayer(9));
        averages.Add();
        benchmark::DoNotOptimize(hit);
    }
    averages.Report(state);
}

// A physics step on a settled board, and one in which `moved` colliders moved: it costs the moved ones.
void BM_SyncTransforms(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    const int moved = int(state.range(1));
    std::vector<Transform*> transforms;
    for (Collider* c : Engine::Get().FindObjectsOfType<Collider>())
        if (transforms.size() < size_t(moved)) transforms.push_back(c->transform());
    float lift = 0.0f;
    size_t synced = 0;
    for (auto _ : state) {
        lift = lift == 0.0f ? 0.01f : 0.0f;
        for (Transform* t : transforms) t->SetLocalPosition({t->localPosition().x, lift, t->localPosition().z});
        PhysicsWorld::Get().SyncTransforms();
        synced += PhysicsWorld::Get().lastSyncCount();
    }
    state.counters["synced/step"] = double(synced) / double(state.iterations());
    (void)b;
}

}  // namespace

// Arguments: colliders, and 0 for queries anywhere / 1 for queries walking from cell to cell.
#define HEXMOOR_BOARD_SIZES ArgsProduct({{100, 10000, 100000}, {0, 1}})
BENCHMARK(BM_OverlapSphere)->HEXMOOR_BOARD_SIZES;
BENCHMARK(BM_RaycastCameraOntoBoard)->HEXMOOR_BOARD_SIZES;
BENCHMARK(BM_RaycastAcrossBoardMissing)->HEXMOOR_BOARD_SIZES;
// Once per physics step: linear in the colliders that changed, not in those that exist.
BENCHMARK(BM_SyncTransforms)->ArgNames({"colliders", "moved"})->ArgsProduct({{100, 10000, 100000}, {0, 10}})
    ->Unit(benchmark::kMicrosecond);
