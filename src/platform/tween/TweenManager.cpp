#include "platform/tween/TweenManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/SequenceCore.h"

namespace hexmoor::platform {

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

void TweenManager::EnsureHooked() {
    if (!hookToken_.expired()) return;
    // No hook: first use, or the engine was reset and took our hook with it. Tweens left from before
    // a reset belong to a world that is gone, so they go too, without callbacks.
    for (auto& t : tweens_) t->Kill(false, true);
    tweens_.clear();
    auto token = std::make_shared<int>(0);
    hookToken_ = token;
    Engine::Get().AddHook(Engine::Phase::Tweens, [this, token] { Update(); });
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    EnsureHooked();
    if (!tween) return;
    tween->createdFrame = Time::frameCount;
    if (!dynamic_cast<SequenceCore*>(tween.get())) tween->ease = defaultEase;
    tweens_.push_back(tween);
}

void TweenManager::Update() {
    if (updating_) return;
    updating_ = true;
    const int64_t frame = Time::frameCount;
    // Tweens made while this runs wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n && i < tweens_.size(); ++i) {
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (!t->active || t->parent) continue;
        if (!t->TargetAlive()) {
            t->Kill(false, true);
            continue;
        }
        // A tween made this frame starts at its start value; time counts from the next frame.
        const double dt = t->createdFrame >= frame ? 0.0 : (t->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
        t->Update(dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
    updating_ = false;
}

int TweenManager::KillAll(bool complete) {
    TweenManager& m = Get();
    const auto snapshot = m.tweens_;
    int killed = 0;
    for (const auto& t : snapshot)
        if (t->active && !t->parent) {
            t->Kill(complete);
            ++killed;
        }
    if (!m.updating_) std::erase_if(m.tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->parent; });
    return killed;
}

int TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    TweenManager& m = Get();
    const auto snapshot = m.tweens_;
    int killed = 0;
    for (const auto& t : snapshot)
        if (t->active && !t->parent && t->targetKey == target) {
            t->Kill(complete);
            ++killed;
        }
    return killed;
}

bool TweenManager::IsTweening(const void* target) {
    if (!target) return false;
    for (const auto& t : Get().tweens_)
        if (t->active && !t->parent && t->targetKey == target && t->TargetAlive()) return true;
    return false;
}

size_t TweenManager::activeCount() const {
    size_t n = 0;
    for (const auto& t : tweens_)
        if (t->active && !t->parent) ++n;
    return n;
}

void TweenManager::Reset() {
    for (auto& t : tweens_) t->Kill(false, true);
    tweens_.clear();
    defaultEase = Ease::OutQuad;
    EnsureHooked();
}

}  // namespace hexmoor::platform
