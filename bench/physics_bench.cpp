// Cost of the physics queries as the board grows: overlap spheres (the neighbour queries), camera rays
// onto the board, and rays that cross the board without hitting. With a spatial hash the per-query
// figures stay flat from 100 to 100,000 colliders; the per-step sync is linear and shown apart.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/PhysicsWorld.h"

using namespace hexmoor::platform;

namespace {

constexpr int kCellLayer = 8;
constexpr float kRowStep = 0.8660254f;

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
        const Vector3 centre{col + (row % 2) * 0.5f, 0.0f, row * kRowStep};
        GameObject* go = GameObject::Create("Hex");
        go->SetLayer(kCellLayer);
        go->transform()->SetPosition(centre);
        go->AddComponent<HexPrismCollider>();
        board.centres.push_back(centre);
    }
    PhysicsWorld::Get().SyncTransforms();
    return board;
}

// A fixed walk over the board's cells, the same for every size.
const Vector3& Pick(const Board& b, uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return b.centres[(state >> 33) % b.centres.size()];
}

void BM_OverlapSphere(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    std::vector<Collider*> found;
    uint64_t rng = 1;
    size_t total = 0;
    for (auto _ : state) {
        // A neighbour query: the centre of the place beyond one side, radius 0.25.
        const Vector3 p = Pick(b, rng) + Vector3(1.0f, 0.0f, 0.0f);
        total += PhysicsWorld::Get().OverlapSphere(p, 0.25f, LayerMask::FromLayer(kCellLayer), found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found/query"] = double(total) / double(state.iterations());
    state.counters["cells/query"] = double(PhysicsWorld::Get().lastQueryStats().cellsVisited);
}

void BM_RaycastCameraOntoBoard(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    uint64_t rng = 2;
    size_t hits = 0;
    for (auto _ : state) {
        // The touch ray of a camera 10 above and 10 behind, at Euler (45, 0, 0), towards a cell.
        const Vector3 target = Pick(b, rng);
        const Vector3 eye = target + Vector3(0.1f, 10.0f, -10.0f);
        auto hit = PhysicsWorld::Get().Raycast(Ray(eye, target - eye), 100.0f, LayerMask::FromLayer(kCellLayer));
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit rate"] = double(hits) / double(state.iterations());
    state.counters["cells/query"] = double(PhysicsWorld::Get().lastQueryStats().cellsVisited);
}

void BM_RaycastAcrossBoardMissing(benchmark::State& state) {
    Board& b = BoardOf(int(state.range(0)));
    uint64_t rng = 3;
    for (auto _ : state) {
        // 20 units through the cells on a layer nothing is on: every crossed cell is looked at.
        const Vector3 start = Pick(b, rng);
        auto hit = PhysicsWorld::Get().Raycast(Ray(start, {1.0f, 0.0f, 0.3f}), 20.0f, LayerMask::FromLayer(9));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["cells/query"] = double(PhysicsWorld::Get().lastQueryStats().cellsVisited);
}

void BM_SyncTransforms(benchmark::State& state) {
    BoardOf(int(state.range(0)));
    for (auto _ : state) PhysicsWorld::Get().SyncTransforms();
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_OverlapSphere)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RaycastCameraOntoBoard)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RaycastAcrossBoardMissing)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_SyncTransforms)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
