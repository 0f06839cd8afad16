// Cost of single-key operations of the preferences store: a file store as the game uses it (WAL,
// every set committed on its own) and the in-memory store the tests use.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

using namespace hexmoor::platform;

namespace {

// A store file in a fresh temporary directory, with a few hundred keys as a long free game leaves.
class BenchStore {
public:
    explicit BenchStore(bool onDisk) {
        if (onDisk) {
            std::string pattern = (std::filesystem::temp_directory_path() / "hexmoor-bench-XXXXXX").string();
            dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
            store = PrefsStore::OpenFile(dir_ + "/prefs.sqlite3");
        } else {
            store = PrefsStore::OpenInMemory();
        }
        for (int i = 1; i <= 300; ++i) {
            store->SetString(std::to_string(i) + " ID", "forest_deep");
            store->SetInt(std::to_string(i) + " HexCurrentAngle", i % 6 * 60);
        }
    }
    ~BenchStore() {
        store.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<PrefsStore> store;

private:
    std::string dir_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    int v = 0;
    for (auto _ : state) s.store->SetInt("CurrentHexIndex", ++v);
}
BENCHMARK(BM_SetInt)->ArgName("file")->Arg(1)->Arg(0);

void BM_SetString(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    for (auto _ : state) s.store->SetString("CurrentWeather", "Autumn");
}
BENCHMARK(BM_SetString)->ArgName("file")->Arg(1)->Arg(0);

void BM_GetInt(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    s.store->SetInt("LevelsUnlocked", 4);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetInt("LevelsUnlocked", 1));
}
BENCHMARK(BM_GetInt)->ArgName("file")->Arg(1)->Arg(0);

void BM_GetIntAbsent(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetInt("Bonus SwapHexes", 3));
}
BENCHMARK(BM_GetIntAbsent)->ArgName("file")->Arg(1)->Arg(0);

void BM_GetString(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->GetString("150 ID"));
}
BENCHMARK(BM_GetString)->ArgName("file")->Arg(1)->Arg(0);

void BM_HasKey(benchmark::State& state) {
    BenchStore s(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(s.store->HasKey("IsTutorial"));
}
BENCHMARK(BM_HasKey)->ArgName("file")->Arg(1)->Arg(0);

// One slot position through the compound adapter (JSON text) on the game's facade, in memory.
void BM_CompoundVector3RoundTrip(benchmark::State& state) {
    PlayerPrefs::UseInMemory();
    float x = 0;
    for (auto _ : state) {
        CompoundPrefs::SetVector3("12 Position", {x += 1.5f, 0, -2});
        benchmark::DoNotOptimize(CompoundPrefs::GetVector3("12 Position"));
    }
}
BENCHMARK(BM_CompoundVector3RoundTrip);

// The checkpoint that a pause or quit does after 20 sets.
void BM_FlushAfter20Sets(benchmark::State& state) {
    BenchStore s(true);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 20; ++i) s.store->SetInt(std::string("k").append(std::to_string(i)), i);
        state.ResumeTiming();
        s.store->Flush();
    }
}
BENCHMARK(BM_FlushAfter20Sets);

}  // namespace
