// Time to load and check all designer content (nine content files, about 130
// assets), and to read both phrase tables.
#include <benchmark/benchmark.h>

#include "content/ContentLoader.h"
#include "content/ContentPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hexmoor;

static void BM_LoadAllContent(benchmark::State& state) {
    const auto assets = content::ContentPaths::AssetsDirectory();
    size_t count = 0;
    for (auto _ : state) {
        auto db = content::ContentLoader::Load(assets);
        // Counted before the release below; the counter after the loop reports the last pass.
        count = db.assets().size();
        // The release and the engine reset stay off the clock, yet run in every pass so that one
        // load does not pile onto the last.
        state.PauseTiming();
        db.Release();
        platform::Engine::Get().Reset();
        state.ResumeTiming();
    }
    state.counters["assets"] = static_cast<double>(count);
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond);

static void BM_ReadPhraseTables(benchmark::State& state) {
    const auto locale = content::ContentPaths::LocaleDirectory();
    size_t count = 0;
    for (auto _ : state) {
        auto en = content::ContentLoader::ReadPhrases(locale, "en");
        auto ru = content::ContentLoader::ReadPhrases(locale, "ru");
        // Both tables go out of scope at the end of each pass with the clock running, so the time
        // covers freeing them too; 200 phrases in each would report 400.
        count = en.size() + ru.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["phrases"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadPhraseTables)->Unit(benchmark::kMillisecond);
