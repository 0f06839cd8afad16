/*
 * Holds the frame clock as static values shared by the whole program, with a Reset that restores
 * the starting state.
 */
#pragma once
#include <cstdint>

namespace hexmoor::platform {

// Frame clock, advanced by the engine's frame loop. Scaled time stops when timeScale is 0.
struct Time {
    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    // Doubles, because a float near 100000 seconds moves in steps of about 0.008, nearly half a
    // frame at 60 Hz.
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 0.3333333f;
    static inline int64_t frameCount = 0;
    static inline int64_t physicsStepCount = 0;
    static inline bool inFixedTimeStep = false;

    // maximumDeltaTime is left out, so a changed value outlasts the reset.
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        time = unscaledTime = fixedTime = 0.0;
        fixedDeltaTime = 0.02f;
        timeScale = 1.0f;
        frameCount = physicsStepCount = 0;
        inFixedTimeStep = false;
    }
};

}  // namespace hexmoor::platform
