// Confirmations on the real path, for a profiler: boots the real game headless, continues a saved
// board of TILES tiles with a Field chain of CHAIN, lets it settle, then lays PLACEMENTS field tiles
// at the chain's east end, as the confirmation benchmark does. With ROUNDS all that is done ROUNDS
// times, each board on the memory the last one left, as the benchmark's repetitions do. Only the
// last round's placements are collected under callgrind, so its counts over PLACEMENTS are one's:
//   valgrind --tool=callgrind --collect-atstart=no confirm_profile 10000 10 40
// and perf samples only them when HEXMOOR_PERF_CONTROL names the control fifo of a perf started with
// `-D -1 --control fifo:FIFO`.
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "../RealGame.h"

namespace {
long PageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}
void TellPerf(const char* command) {
    if (const char* fifo = std::getenv("HEXMOOR_PERF_CONTROL")) std::ofstream(fifo) << command << std::endl;
}
}  // namespace

int main(int argc, char** argv) {
    using hexmoor::bench::RealGame;
    using hexmoor::platform::Engine;
    const bool usage = argc != 4 && argc != 5;
    const int tiles = usage ? 0 : std::atoi(argv[1]), chain = usage ? 0 : std::atoi(argv[2]),
              placements = usage ? 0 : std::atoi(argv[3]), rounds = argc == 5 ? std::atoi(argv[4]) : 1;
    if (tiles < 1 || chain < 1 || chain > tiles || placements < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: confirm_profile TILES CHAIN PLACEMENTS [ROUNDS]\n");
        return 2;
    }
    double ms = 0.0, faults = 0.0;
    for (int round = 1; round <= rounds; ++round) {
        if (!RealGame::ToMenu()) return 1;
        const RealGame::Axial east = RealGame::WriteSave(tiles, chain);
        if (RealGame::Continue(tiles) < 0.0) return 1;
        for (int i = 0; i < 120; ++i) Engine::Get().Step(RealGame::kFrame);
        hexmoor::board::HexOfWorld* end = RealGame::CellAt(east);
        if (auto* deck = hexmoor::board::SingletonHexCollection::Instance()) RealGame::HoldChainTile(*deck);
        const bool last = round == rounds;
        const long faults0 = PageFaults();
        const auto t0 = std::chrono::steady_clock::now();
        if (last) {
            TellPerf("enable");
            CALLGRIND_TOGGLE_COLLECT;
        }
        for (int i = 0; i < placements && end; ++i) end = RealGame::PlaceEastOf(end);
        if (last) {
            CALLGRIND_TOGGLE_COLLECT;
            TellPerf("disable");
        }
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        faults = static_cast<double>(PageFaults() - faults0);
        if (!end) {
            std::fprintf(stderr, "confirm_profile: a placement was refused\n");
            return 1;
        }
    }
    std::printf("confirm_profile: %d tiles, chain %d: %.3f ms a placement over %d, %.1f page faults a placement\n",
                tiles, chain, ms / placements, placements, faults / placements);
    return 0;
}
