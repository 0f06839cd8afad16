/*
 * Forwards chained calls to the shared TweenCore, so every copy of a handle changes the same tween
 * and a handle without a core does nothing. Delay, loops and relative are taken only before the
 * tween starts, because playback is worked out from them; ease, time source, target and callbacks
 * may change later.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/core/Object.h"

namespace hexmoor::platform {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_ && !core_->started) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_ && !core_->started) {
        // Any negative count becomes -1 (endless) and 0 becomes 1, so a tween plays at least once.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaledTime = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_ && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (!core_) return *this;
    core_->targetKey = target;
    core_->hasTarget = target != nullptr;
    // Only a weak reference is kept, so the tween never keeps its target's token alive; null
    // unties it.
    core_->targetLife = target ? std::weak_ptr<int>(target->lifeToken()) : std::weak_ptr<int>();
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::Complete() {
    // A nested tween is left alone here, as its sequence moves its clock.
    if (core_ && !core_->parent) core_->Complete();
}

void Tween::Pause() {
    if (core_) core_->playing = false;
}

void Tween::Play() {
    if (core_) core_->playing = true;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (!includeLoops) return core_->duration;
    // The delay is not counted: 0.5 s played 3 times gives 1.5.
    return core_->loops < 0 ? INFINITY : core_->duration * float(core_->loops);
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0.0f;
    const double e = core_->Elapsed();
    if (includeLoops || core_->duration <= 0.0f) return float(e);
    // Time within one loop: 1.25 s played at a duration of 0.5 gives 0.25. The check above keeps a
    // zero duration out of fmod.
    return float(std::fmod(e, double(core_->duration)));
}

}  // namespace hexmoor::platform
