#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The fuzz targets: each takes any bytes and must neither crash, hang nor leak. The libFuzzer
// drivers (driver/, built with -DHEXMOOR_FUZZ=ON and clang) call them, and the normal test run
// replays every seed and every crash input found (corpus/ and crashes/, one folder per target).
namespace hexmoor::fuzz {

using TargetFunction = int (*)(const uint8_t* data, size_t size);

// The save file reader: the bytes as a whole file, or (first byte odd) as the payload of a well-formed record.
int FuzzSaveFileReader(const uint8_t* data, size_t size);
// The JSON texts of stored vectors, rotations and way-point lists.
int FuzzCompoundValues(const uint8_t* data, size_t size);
// A script: parsed, and its `expect` lines checked against a state dump.
int FuzzScriptParser(const uint8_t* data, size_t size);
// The preferences store opened on the bytes as its file; the write-ahead log check on the same bytes.
int FuzzPrefsStore(const uint8_t* data, size_t size);
// The shipped content with one file (chosen by the first byte) replaced by the rest of the bytes.
int FuzzContentLoading(const uint8_t* data, size_t size);

struct FuzzTarget {
    std::string name;  // the folder name under corpus/ and crashes/
    TargetFunction run;
};
const std::vector<FuzzTarget>& FuzzTargetList();

// Turns off what would slow a run: log echo and kept log lines.
void QuietForFuzzing();

}  // namespace hexmoor::fuzz
