// Soak: memory per tile and time per placement over a long autoplay, and memory across 100 games
// played one after another in one process (it must stay flat: a game leaves nothing behind).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "automation/AutoPlayer.h"
#include "platform/core/Log.h"
#include "scenes/GameBootstrap.h"

namespace {

// The second number in statm is the resident page count, so 25,600 pages of 4,096 bytes give 100
// MiB. If the file cannot be read, both numbers stay 0 and so does the result.
double ResidentMiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The bot's report lines go to /dev/null while it plays.
class QuietStdout {
public:
    QuietStdout() : saved_(dup(STDOUT_FILENO)) {
        // Text already buffered goes to the real output before descriptor 1 is pointed elsewhere.
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietStdout() {
        // This flush must come before the descriptor is restored, or the bot's last buffered lines
        // would appear among the benchmark's results.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

void Boot() {
    // The static initialiser runs once per process, so both benchmarks play in the same booted
    // game.
    static const bool booted = [] {
        hexmoor::platform::Log::SetEcho(false, false);
        hexmoor::scenes::GameBootstrap::Options options;
        options.seed = 5;
        options.inMemoryPrefs = true;
        hexmoor::scenes::GameBootstrap::Start(options);
        return true;
    }();
    (void)booted;
}

void BM_SoakLongAutoplay(benchmark::State& state) {
    Boot();
    const int tiles = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const double before = ResidentMiB();
        const auto start = std::chrono::steady_clock::now();
        int code = 0;
        {
            QuietStdout quiet;
            code = hexmoor::automation::AutoPlayer::Run(tiles);
        }
        // The time covers the whole Run, with its scene loading and the bot's own search, so
        // ms_per_placement comes out above the game-work mean that AutoPlayer prints.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (code != 0) state.SkipWithError("the bot found no place for a tile");
        // Growth of 30 MiB over 3,000 tiles reads as 10.24 KiB per tile.
        state.counters["KiB_per_tile"] = (ResidentMiB() - before) * 1024.0 / tiles;
        state.counters["ms_per_placement"] = seconds * 1000.0 / tiles;
        state.counters["resident_MiB"] = ResidentMiB();
    }
}
BENCHMARK(BM_SoakLongAutoplay)->Arg(3000)->Iterations(1)->Unit(benchmark::kSecond);

void BM_SoakHundredGames(benchmark::State& state) {
    Boot();
    for (auto _ : state) {
        double afterTen = 0.0;
        for (int game = 1; game <= 100; ++game) {
            QuietStdout quiet;
            if (hexmoor::automation::AutoPlayer::Run(30) != 0) state.SkipWithError("a game got stuck");
            // The baseline is taken after ten games, so that what the first games allocate once
            // and keep does not count as growth.
            if (game == 10) afterTen = ResidentMiB();
        }
        const double afterHundred = ResidentMiB();
        state.counters["MiB_after_10_games"] = afterTen;
        state.counters["MiB_after_100_games"] = afterHundred;
        // Flat means about 0: what each of the last 90 games left behind.
        state.counters["KiB_growth_per_game"] = (afterHundred - afterTen) * 1024.0 / 90.0;
    }
}
BENCHMARK(BM_SoakHundredGames)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
