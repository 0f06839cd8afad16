/*
 * Prints timing lines to stderr while a shared countdown, filled once from the environment during
 * static initialization, stays above zero.
 */
#include "platform/system/StartTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace hexmoor::platform {

namespace {
using Clock = std::chrono::steady_clock;
int gMarksLeft = std::getenv("HEXMOOR_TRACE_START") ? 1000 : 0;
Clock::time_point gFirst, gLast;
bool gStarted = false;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
}  // namespace

void StartTrace::Mark(const char* phase) {
    if (gMarksLeft <= 0) return;
    --gMarksLeft;
    const Clock::time_point now = Clock::now();
    if (!gStarted) {
        gStarted = true;
        // Setting both to now makes the first line show 0.00 for both times.
        gFirst = gLast = now;
    }
    std::fprintf(stderr, "start %8.2f ms (+%6.2f) %s\n", Ms(now - gFirst), Ms(now - gLast), phase);
    gLast = now;
}

void StartTrace::End(const char* phase) {
    Mark(phase);
    // Cleared after the mark, so the closing phase can still print.
    gMarksLeft = 0;
}

}  // namespace hexmoor::platform
