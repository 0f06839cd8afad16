// What vehicles cost a frame on the real game: a restored board of 2,000 tiles, then 0 or 200 cars
// from the game's own car template shuttling along routes of five tiles. BM_TrafficFrame steps the
// whole headless engine (everything a frame does besides drawing); BM_TrafficMove times the driving
// of every car alone, the part that grows with the number of vehicles.
#include <benchmark/benchmark.h>

#include <vector>

#include "RealGame.h"
#include "chains/ChainDetection.h"
#include "chains/Traffic.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "scenes/VehicleTemplates.h"

using hexmoor::bench::RealGame;
using hexmoor::platform::Engine;
namespace chains = hexmoor::chains;

namespace {

constexpr int kTiles = 2000;
constexpr int kRouteTiles = 5;

// The board restored once; the cars of the last request stay until a different count is asked for.
std::vector<chains::Traffic*>& CarsOnBoard(int count) {
    static bool restored = false;
    static std::vector<chains::Traffic*> cars;
    if (!restored) {
        if (RealGame::ToMenu()) {
            RealGame::WriteSave(kTiles, 10);
            restored = RealGame::Continue(kTiles) >= 0.0;
        }
        for (int i = 0; i < 120; ++i) Engine::Get().Step(RealGame::kFrame);
    }
    if (!restored) {
        cars.clear();
        return cars;
    }
    if (static_cast<int>(cars.size()) == count) return cars;
    for (chains::Traffic* car : cars) hexmoor::platform::Destroy(car->gameObject());
    cars.clear();
    Engine::Get().Step(RealGame::kFrame);
    auto* tracker = Engine::Get().FindObjectOfType<chains::ChainDetection>();
    tracker->cars.clear();
    const auto places = RealGame::Rings(kTiles);
    const auto prefub = hexmoor::scenes::VehicleTemplates::For(hexmoor::board::HexSideData::SideType::Road);
    for (int i = 0; i < count; ++i) {
        // Five neighbouring places along a ring, each car on its own stretch.
        const size_t first = static_cast<size_t>(i) * 9 % (places.size() - kRouteTiles);
        std::vector<hexmoor::platform::Vector3> route;
        for (size_t k = 0; k < kRouteTiles; ++k)
            route.push_back(RealGame::WorldOf(places[first + k]) + hexmoor::platform::Vector3(0.0f, 0.12f, 0.0f));
        auto* object = prefub->Instantiate(route.front(), hexmoor::platform::kIdentityRotation);
        object->SetName(hexmoor::persistence::PrefsKeys::VehicleName(i + 1, hexmoor::persistence::PrefsKeys::CAR_NAME_WORD));
        auto* car = object->GetComponent<chains::Traffic>();
        car->wayPoints = route;
        car->forCopy = route;
        car->BuildingWayOfMovement();
        tracker->AddNumberTransport(object, hexmoor::persistence::PrefsKeys::CAR_NAME_WORD);
        cars.push_back(car);
    }
    // Every car has made a few trips: their paths hold their whole capacity.
    for (int i = 0; i < 600; ++i) Engine::Get().Step(RealGame::kFrame);
    return cars;
}

void BM_TrafficFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto& cars = CarsOnBoard(count);
    if (static_cast<int>(cars.size()) != count || !Engine::Get().FindObjectOfType<chains::ChainDetection>()) {
        state.SkipWithError("board not restored");
        return;
    }
    for (auto _ : state) Engine::Get().Step(RealGame::kFrame);
    state.counters["tiles"] = kTiles;
    state.counters["vehicles"] = count;
}
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_TrafficMove(benchmark::State& state) {
    const auto& cars = CarsOnBoard(static_cast<int>(state.range(0)));
    if (cars.empty()) {
        state.SkipWithError("board not restored");
        return;
    }
    hexmoor::platform::Time::deltaTime = RealGame::kFrame;
    for (auto _ : state)
        for (chains::Traffic* car : cars) car->Move();
    state.counters["vehicles"] = static_cast<double>(cars.size());
    state.counters["perVehicle_ns"] = benchmark::Counter(static_cast<double>(cars.size()) * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrafficMove)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
