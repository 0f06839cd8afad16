#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"

namespace hexmoor::platform {

class TweenCore;

// Runs every tween once a frame in the engine's tween phase (after Update and the routines, before
// LateUpdate), on scaled time unless a tween asks for unscaled time.
class TweenManager {
public:
    static TweenManager& Get();

    // Takes in a new tween; it starts in the tween phase of the current frame, at its start value.
    void Add(const std::shared_ptr<TweenCore>& tween);
    // Advances every running tween by the frame's time (the engine's tween hook calls it).
    void Update();

    // Kills every tween; with complete, each first jumps to its end and fires OnComplete.
    // Returns how many were killed.
    static int KillAll(bool complete = false);
    // Kills the tweens made on (or targeted at) `target`: a Transform for the transform tweens, the
    // owner object for the others.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    // Running tweens, sequences counting once.
    size_t activeCount() const;

    // Forgets every tween without callbacks and restores the defaults (tests; also after Engine::Reset).
    void Reset();

    // The ease new tweens get (sequences are linear unless told otherwise).
    Ease defaultEase = Ease::OutQuad;

private:
    TweenManager() = default;
    void EnsureHooked();
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    std::weak_ptr<int> hookToken_;  // expires when the engine drops its hooks (Engine::Reset)
    bool updating_ = false;
};

}  // namespace hexmoor::platform
