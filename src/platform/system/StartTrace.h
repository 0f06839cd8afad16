#pragma once

namespace hexmoor::platform {

// Timestamps of the start's phases, for finding where a launch spends its time: with
// HEXMOOR_TRACE_START set, each mark prints its time since the first mark and since the one before
// to stderr, until End (the menu took input) or the thousandth mark. Unset, a mark costs a branch.
class StartTrace {
public:
    static void Mark(const char* phase);
    static void End(const char* phase);
};

}  // namespace hexmoor::platform
