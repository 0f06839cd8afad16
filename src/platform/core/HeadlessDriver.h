#pragma once
#include <functional>

namespace hexmoor::platform {

// Steps the engine with a fixed frame length, with no window: tests, scripts and bots.
class HeadlessDriver {
public:
    explicit HeadlessDriver(float frameSeconds = 1.0f / 60.0f) : frameSeconds_(frameSeconds) {}
    void Frame();
    void Frames(int count);
    // Runs frames until at least `seconds` of unscaled time has passed.
    void Seconds(double seconds);
    // Runs frames until `steps` physics steps have happened (none run while time is stopped).
    void PhysicsSteps(int steps, int maxFrames = 100000);
    // Runs frames until the predicate holds or maxFrames pass; returns whether it held.
    bool Until(const std::function<bool()>& predicate, int maxFrames = 100000);
    float frameSeconds() const { return frameSeconds_; }

private:
    float frameSeconds_;
};

}  // namespace hexmoor::platform
