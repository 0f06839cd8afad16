/*
 * Turns enabling, sleeping and routine calls on a component into engine state. SetEnabled and
 * SetUpdating store the new flags, and Engine::Relist then works out the per-frame lists. Routines
 * go to the engine's scheduler with the component as owner, so StopAllRoutines can find them.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::platform {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enableCalled_ && awoken_) {
        // The flag changes before the hook runs, so an OnEnable that disables its own component
        // still gets the matching OnDisable.
        SetEnableCalled(true);
        OnEnable();
    } else if (!enabled && enableCalled_) {
        SetEnableCalled(false);
        OnDisable();
    }
}

void Component::SetEnableCalled(bool called) {
    enableCalled_ = called;
    Engine::Get().Relist(this);
}

void Component::SetUpdating(uint8_t hooks, bool on) {
    // kStart is masked out: a sleeping component still gets its Start.
    hooks &= kUpdate | kLateUpdate | kFixedUpdate;
    const uint8_t sleeping = on ? (sleeping_ & ~hooks) : (sleeping_ | hooks);
    if (sleeping == sleeping_) return;
    sleeping_ = sleeping;
    Engine::Get().Relist(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Get().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Engine::Get().routines().StopAll(this); }

}  // namespace hexmoor::platform
