/*
 * Advances the engine in steps of one fixed length until a frame count, a time, a physics step
 * count or a predicate is reached.
 */
#include "platform/core/HeadlessDriver.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace hexmoor::platform {

void HeadlessDriver::Frame() { Engine::Get().Step(frameSeconds_); }

void HeadlessDriver::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

void HeadlessDriver::Seconds(double seconds) {
    // The small tolerance keeps rounding in the summed time from costing an extra frame.
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) Frame();
}

void HeadlessDriver::PhysicsSteps(int steps, int maxFrames) {
    const int64_t target = Time::physicsStepCount + steps;
    for (int i = 0; i < maxFrames && Time::physicsStepCount < target; ++i) Frame();
}

bool HeadlessDriver::Until(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Frame();
    }
    // The last frame may have made it true, so it is tested once more.
    return predicate();
}

}  // namespace hexmoor::platform
