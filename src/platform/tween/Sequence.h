#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace hexmoor::platform {

class SequenceCore;

// A handle to a timeline of tweens, intervals and callbacks that plays as one tween. Build it at
// once (it locks when it starts); its tweens are then driven by it alone. Each tween takes its start
// value when the timeline reaches it, so two moves appended one after the other chain smoothly.
// Sequences are linear unless given an ease; items at the same time run in the order added.
//   Sequence::Create().AppendInterval(0.1f).AppendCallback([] { ... });
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last appended tween.
    Sequence& Join(const Tween& tween);
    // At `seconds` from the start.
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything back.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

    // The chaining setters of Tween, returning the sequence.
    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
    Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
    Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
    Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
    Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }

private:
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
    SequenceCore* sequence() const;
};

}  // namespace hexmoor::platform
