/*
 * Runs the clock of one tween: Update spends the frame's time on the delay, Begin takes the start
 * values, and loops are then shown through RenderMapped until Finish. Complete jumps to the end,
 * while GotoNested and RewindNested let a parent sequence move the clock. A callback may kill the
 * tween, so code that carries on after one tests active again.
 */
#include "platform/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/tween/SequenceCore.h"

namespace hexmoor::platform {

namespace {
// Callbacks run from a copy: a handler may kill its own tween, which clears the stored one.
void Fire(const std::function<void()>& f) {
    if (!f) return;
    auto copy = f;
    copy();
}
// Float frame lengths add up to a hair under round durations; this much short still counts as there.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool TweenCore::IsActive() const {
    if (!active) return false;
    return parent ? parent->IsActive() : true;
}

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5.
    return double(delay) + double(duration) * loops;
}

double TweenCore::MappedTime() const {
    // Odd yoyo loops run mirrored: 0.5 s into loop 1 of a 2 s tween maps to 1.5.
    if (loopType == LoopType::Yoyo && (elapsedLoops_ % 2) == 1) return double(duration) - loopTime_;
    return loopTime_;
}

void TweenCore::RenderMapped() {
    const double to = MappedTime();
    if (TargetAlive()) Render(lastMapped_, to);
    lastMapped_ = to;
    Fire(onUpdate);
}

void TweenCore::Begin() {
    started = true;
    if (TargetAlive()) Startup();
    lastMapped_ = 0.0;
    Fire(onStart);
}

void TweenCore::Finish() {
    completed = true;
    Fire(onComplete);
    // A nested tween stays active and keeps its callbacks, so its sequence can play it again or
    // backwards.
    if (parent || !active) return;
    // A finished top-level tween is done with.
    active = false;
    Fire(onKill);
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::Update(double dt) {
    if (!active || completed || !playing) return;
    if (!started) {
        delayElapsed_ += dt;
        if (delayElapsed_ < double(delay) - kTimeEpsilon) return;
        // Time beyond the delay goes into playback: 0.4 s waited plus a 0.2 s step on a 0.5 s
        // delay leaves 0.1.
        dt = std::max(0.0, delayElapsed_ - double(delay));
        delayElapsed_ = delay;
        if (!TargetAlive() && !parent) {
            Kill(false, true);
            return;
        }
        Begin();
        if (!active) return;
    }
    const double d = duration;
    if (d <= 0.0) {
        // No length: every loop ends at once.
        loopTime_ = 0.0;
        RenderMapped();
        if (!active) return;
        // Endless loops count as one here; a tween without length could otherwise never finish.
        elapsedLoops_ = std::max(loops, 1);
        Fire(onStepComplete);
        if (active) Finish();
        return;
    }
    double remaining = dt;
    // Whole loops beyond a thousand within one step are counted, not played one by one.
    if (remaining > d * 1000.0) {
        const int64_t skip = int64_t(remaining / d) - 2;
        // Stops short of the last loop, so the end is still played normally. With d = 0.01 and
        // 20.005 s remaining, skip is 1998 and 0.025 s is left to play.
        const int64_t left = loops < 0 ? skip : std::min<int64_t>(skip, loops - elapsedLoops_ - 1);
        if (left > 0) {
            // An even count keeps the yoyo direction as it was.
            elapsedLoops_ += loopType == LoopType::Yoyo ? left - (left % 2) : left;
            remaining -= double(left) * d;
        }
    }
    while (active) {
        const double space = d - loopTime_;
        if (remaining < space - kTimeEpsilon) {
            loopTime_ += remaining;
            RenderMapped();
            return;
        }
        // The rest carries into the next loop; max absorbs an end reached slightly early within
        // the epsilon.
        remaining = std::max(0.0, remaining - space);
        loopTime_ = d;
        RenderMapped();
        if (!active) return;
        ++elapsedLoops_;
        Fire(onStepComplete);
        if (!active) return;
        if (loops >= 0 && elapsedLoops_ >= loops) {
            loopTime_ = d;
            Finish();
            return;
        }
        loopTime_ = 0.0;
        if (loopType == LoopType::Restart) {
            // Rewind renders from lastMapped_, so that is reset only afterwards.
            Rewind();
            lastMapped_ = 0.0;
        } else {
            OnYoyoTurn();
            // After a yoyo turn this equals the point just rendered, so the next render starts
            // without a jump.
            lastMapped_ = MappedTime();
        }
    }
}

void TweenCore::Complete() {
    if (!active || completed) return;
    if (!started) {
        delayElapsed_ = delay;
        Begin();
        if (!active) return;
    }
    if (loops > 0 && duration > 0.0f) {
        // Straight to the last loop's end.
        const int64_t lastLoop = loops - 1;
        if (elapsedLoops_ < lastLoop) {
            elapsedLoops_ = lastLoop;
            lastMapped_ = MappedTime();
        }
    }
    // With an even number of yoyo loops the last one is mirrored, so the tween ends at its start
    // values.
    loopTime_ = duration;
    RenderMapped();
    if (!active) return;
    elapsedLoops_ = std::max<int64_t>(elapsedLoops_ + 1, loops);
    Fire(onStepComplete);
    // An onStepComplete handler may have completed the tween already.
    if (active && !completed) Finish();
}

void TweenCore::Kill(bool complete, bool silently) {
    if (!active) return;
    if (parent) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    if (complete) {
        Complete();
        // Finish has normally fired onKill by now, so going on would fire it twice.
        if (!active) return;
    }
    // Cleared before onKill fires, so a Kill from that handler returns at once.
    active = false;
    if (!silently) Fire(onKill);
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

void TweenCore::GotoNested(double time) {
    if (!active) return;
    const double target = time - double(delay);
    if (!started) {
        if (target < 0.0) return;
        delayElapsed_ = delay;
        Begin();
        if (!active) return;
    }
    const double d = duration;
    const int loopCount = std::max(loops, 1);
    const double full = d * loopCount;
    const double now = Elapsed();
    if (target >= now || d <= 0.0) {
        if (!completed) Update(std::min(target, full) - now);
        return;
    }
    // Backwards (a yoyo sequence playing back): jump without callbacks.
    completed = false;
    const double clamped = std::max(0.0, target);
    // The cap keeps the exact end in the last loop: 6 s of 3 loops of 2 s gives loop 2 at 2 s, not
    // the start of a fourth.
    elapsedLoops_ = std::min<int64_t>(int64_t(clamped / d), loopCount - 1);
    loopTime_ = clamped - double(elapsedLoops_) * d;
    RenderMapped();
}

void TweenCore::RewindNested() {
    // started stays set, so a replay neither takes the start values again nor fires onStart.
    if (!started) return;
    completed = false;
    elapsedLoops_ = 0;
    loopTime_ = 0.0;
    Rewind();
    lastMapped_ = 0.0;
}

void TweenCore::Rewind() {
    if (TargetAlive()) Render(lastMapped_, 0.0);
}

}  // namespace hexmoor::platform
