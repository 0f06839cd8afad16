// What the board's weather costs a frame: the rain and the snow of the autumn and winter skins,
// warmed up to their steady number of particles, stepped by one 60 Hz frame (emission, motion, death).
#include <benchmark/benchmark.h>

#include "look/ParticlePresets.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

using hexmoor::look::ParticlePresets;
using hexmoor::platform::ParticleSystem;

namespace {

void BM_WeatherFrame(benchmark::State& state) {
    hexmoor::platform::Engine::Get().Reset();
    const auto kind = state.range(0) == 0 ? ParticlePresets::Kind::Rain : ParticlePresets::Kind::Snow;
    ParticleSystem* ps = ParticlePresets::Create(kind, nullptr);
    ps->Play();
    ps->Simulate(ps->startLifetime + ps->startLifetimeRandom);
    for (auto _ : state) ps->Simulate(1.0f / 60.0f);
    state.counters["particles"] = static_cast<double>(ps->particleCount());
    state.SetLabel(state.range(0) == 0 ? "rain" : "snow");
    hexmoor::platform::Engine::Get().Reset();
}
BENCHMARK(BM_WeatherFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
