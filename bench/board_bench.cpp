// Costs of the board model: dealing a big deck, and one cell's neighbour refresh on boards of
// growing size (the physics spatial hash should keep the refresh flat).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/HexCoord.h"
#include "board/GameSettings.h"
#include "board/HexModelTemplate.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "board/HexSideData.h"
#include "board/SideDataAndConditions.h"
#include "board/SingletonHexCollection.h"
#include "chains/QuestHexDataConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using namespace hexmoor;
using board::CellOfWorldDataConfig;
using board::HexSideData;
using platform::Engine;
using SideType = HexSideData::SideType;

void FreshRuntime() {
    Engine::Get().Reset();
    platform::PhysicsWorld::Get().Reset();
    platform::Log::Clear();
    platform::Log::SetEcho(false, false);
    platform::PlayerPrefs::UseInMemory();
    platform::PlayerPrefs::SetInt("IsTutorial", 0);
    platform::Random::SetSeed(7);
}

// A tile set of 40 kinds mixing the twelve side types, with a quest for every type but Nothing.
board::SingletonHexCollection* MakeGame(int deckSize) {
    std::vector<HexSideData*> kinds;
    for (SideType type : HexSideData::AllTypes()) {
        auto* kind = Engine::Get().CreateAsset<HexSideData>(std::string(HexSideData::TypeName(type)));
        kind->type = type;
        kinds.push_back(kind);
    }
    auto* settings = Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
    for (int k = 0; k < 40; ++k) {
        auto* tile = Engine::Get().CreateAsset<CellOfWorldDataConfig>("tile" + std::to_string(k));
        tile->data.nameId = tile->name;
        tile->data.prefub = board::HexModelTemplate::Shared();
        tile->data.weight = 5 + (k * 7) % 40;
        for (board::Side side : board::kAllSides) {
            auto entry = std::make_shared<board::SideDataAndConditions>();
            entry->sideData = kinds[static_cast<size_t>((k + static_cast<int>(side) * 3) % HexSideData::kSideTypeCount)];
            tile->data.sidesData.Set(side, entry);
        }
        settings->freeModeHexes.emplace_back(tile);
    }
    auto* deck = Engine::Get().CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
    for (SideType type : HexSideData::AllTypes()) {
        if (type == SideType::Nothing) continue;
        auto* quest = Engine::Get().CreateAsset<chains::QuestHexDataConfig>("quest");
        quest->questData.sideType = type;
        deck->quests[type] = {quest};
    }
    deck->startHexAmount = deckSize;
    deck->startQuestsAmount = deckSize / 10;
    return deck;
}

void BM_DealDeck(benchmark::State& state) {
    FreshRuntime();
    board::SingletonHexCollection* deck = MakeGame(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        deck->Init();
        benchmark::DoNotOptimize(deck->hexesInDeck.data());
    }
    state.counters["tiles"] = static_cast<double>(deck->hexesInDeck.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DealDeck)->Arg(30)->Arg(10000)->Unit(benchmark::kMillisecond);

// A square-ish board of `cells` confirmed cells around the origin; returns the one nearest the centre.
board::HexOfWorld* LayBoard(int cells, std::vector<board::HexOfWorld*>* all = nullptr) {
    board::SingletonHexCollection* deck = MakeGame(30);
    (void)deck;
    auto* settings = board::GameSettings::Instance();
    board::HexOfWorldTemplate::Options options;
    options.startData = settings->freeModeHexes.front();
    auto cellTemplate = board::HexOfWorldTemplate::Create(options);
    int side = 1;
    while (side * side < cells) ++side;
    board::HexOfWorld* centre = nullptr;
    int laid = 0;
    for (int r = 0; r < side && laid < cells; ++r)
        for (int q = 0; q < side && laid < cells; ++q, ++laid) {
            const int qq = q - side / 2 - r / 2, rr = r - side / 2;  // keeps the board roughly square
            const platform::Vector3 at = board::HexCoord(qq, rr).WorldPosition();
            auto* cell = cellTemplate->Instantiate(at, platform::kIdentityRotation)->GetComponent<board::HexOfWorld>();
            if (r == side / 2 && q == side / 2) centre = cell;
            if (all) all->push_back(cell);
        }
    platform::HeadlessDriver().PhysicsSteps(1);
    return centre;
}

// The refresh walks the board in a fixed scattered order, so caches see what a game's searches see.
void BM_NeighbourRefresh(benchmark::State& state) {
    FreshRuntime();
    std::vector<board::HexOfWorld*> cells;
    LayBoard(static_cast<int>(state.range(0)), &cells);
    size_t at = 0, found = 0, gridCells = 0, shapes = 0;
    for (auto _ : state) {
        at = (at + 7919) % cells.size();
        board::HexOfWorld* cell = cells[at];
        cell->UpdateNeightbours();
        for (const auto& [s, n] : cell->neightbours) found += n ? 1 : 0;
        // What the last sphere query of the refresh looked at: stays flat as the board grows.
        const auto& stats = platform::PhysicsWorld::Get().lastQueryStats();
        gridCells += stats.cellsVisited;
        shapes += stats.shapesTested;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["neighbours"] = static_cast<double>(found) / n;
    state.counters["gridCellsPerQuery"] = static_cast<double>(gridCells) / n;
    state.counters["shapesPerQuery"] = static_cast<double>(shapes) / n;
    state.counters["cells"] = static_cast<double>(state.range(0));
}
// Building a board by spawning and tearing it down again (scene end): both must stay linear.
void BM_LayAndClearBoard(benchmark::State& state) {
    for (auto _ : state) {
        FreshRuntime();
        benchmark::DoNotOptimize(LayBoard(static_cast<int>(state.range(0))));
        Engine::Get().Reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayAndClearBoard)->Arg(1000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_NeighbourRefresh)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
