/*
 * Replays stored inputs from disk through each listed fuzz target, inside the normal test run. For
 * each target it walks the corpus and crashes folders that bear its name and expects a return of 0
 * for every file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/FuzzTargets.h"
#include "platform/files/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using hexmoor::fuzz::FuzzTargetList;

// Every seed and every input a fuzzer once crashed on runs through its target on each test run.
TEST(FuzzReplayTest, EverySeedAndEveryCrashInputRunsCleanly) {
    const fs::path root = HEXMOOR_FUZZ_DATA;
    for (const auto& target : FuzzTargetList()) {
        size_t seeds = 0;
        for (const char* folder : {"corpus", "crashes"}) {
            const fs::path dir = root / folder / target.name;
            // A target without crash inputs may lack that folder; a lacking corpus folder is
            // caught by the seed count below.
            if (!fs::is_directory(dir)) continue;
            for (const auto& file : fs::directory_iterator(dir)) {
                std::string bytes, error;
                ASSERT_TRUE(hexmoor::platform::FileSystem::ReadAll(file.path().string(), bytes, error)) << error;
                SCOPED_TRACE(file.path().string());
                EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
                if (std::string(folder) == "corpus") ++seeds;
            }
        }
        EXPECT_GT(seeds, 0u) << target.name << " has no seed corpus";
    }
}

}  // namespace
