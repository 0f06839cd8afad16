#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace hexmoor::platform {

class SequenceCore;

// The state and clock of one tween; Tween and Sequence are handles to it. Time is counted from the
// frame after creation (a tween made during a frame starts that frame at its start value), runs
// through the delay, then through the loops; callbacks fire on the main thread in the tween phase.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings (changed through the handles).
    float duration = 0.0f;
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;
    bool relative = false;
    // What the tween animates: its liveness token (the tween stops silently once it expires) and the
    // key that kills by target use.
    bool hasTarget = false;
    std::weak_ptr<int> targetLife;
    const void* targetKey = nullptr;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    bool active = true;
    bool playing = true;
    bool started = false;    // start values taken
    bool completed = false;
    int64_t createdFrame = 0;
    SequenceCore* parent = nullptr;  // set while nested in a sequence, which then drives it

    bool TargetAlive() const { return !hasTarget || !targetLife.expired(); }
    bool IsActive() const;
    // Length of the delay plus every loop (infinite for endless loops).
    double FullDuration() const;
    // Played time after the delay, every loop counted.
    double Elapsed() const { return elapsedLoops_ * double(duration) + loopTime_; }

    // Advances by dt seconds: the delay, then playback, firing callbacks as they are passed.
    void Update(double dt);
    // Jumps to the end (the last loop's end) and fires OnComplete; endless tweens end their loop.
    void Complete();
    // Stops it for good; with complete, jumps to the end first. OnKill fires unless `silently`.
    void Kill(bool complete = false, bool silently = false);

    // Used by a sequence: plays the nested tween to `time` (its delay included), forward or back.
    void GotoNested(double time);
    // Used by a sequence restarting a loop: back to the start values, callbacks not fired.
    void RewindNested();

protected:
    // Takes the start values (called once, when the delay has passed).
    virtual void Startup() {}
    // Shows the state at `to` seconds of one loop's playback (mirrored already for yoyo loops);
    // `from` is where the last render left it.
    virtual void Render(double from, double to) = 0;
    // Back to the start values at a restarting loop (a sequence rewinds its tweens, last first).
    virtual void Rewind();
    // A yoyo loop turns round.
    virtual void OnYoyoTurn() {}

private:
    double MappedTime() const;  // loopTime_ as the playback sees it (yoyo mirrors odd loops)
    void RenderMapped();
    void Begin();
    void Finish();

    double delayElapsed_ = 0.0;
    double loopTime_ = 0.0;     // time into the current loop
    int64_t elapsedLoops_ = 0;  // loops finished
    double lastMapped_ = 0.0;
};

}  // namespace hexmoor::platform
