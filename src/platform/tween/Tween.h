#pragma once
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace hexmoor::platform {

class Object;

// A handle to a running tween. Copies refer to the same tween; a default handle refers to none and
// every call on it does nothing. Setters return the handle so calls chain:
//   DOMove(t, target, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // Seconds before it starts; the start value is taken when the delay is over.
    Tween& SetDelay(float seconds);
    // Plays `loops` times (-1: forever), restarting or going back and forth.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled (real) time when true, so it goes on while the time scale is 0.
    Tween& SetUpdate(bool unscaledTime);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Ties the tween to an object: it stops silently once the object is destroyed, and
    // TweenManager::Kill(object) finds it.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops it; with complete it first jumps to the end and fires OnComplete.
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    // Still running (not finished, not killed); a tween in a sequence is active while its sequence is.
    bool IsActive() const { return core_ && core_->IsActive(); }
    bool IsPlaying() const { return IsActive() && core_->playing && core_->started && !core_->completed; }
    bool IsComplete() const { return core_ && core_->completed; }
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;

    explicit operator bool() const { return core_ != nullptr; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace hexmoor::platform
