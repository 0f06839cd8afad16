/*
 * Records what a suspended routine waits for. Each await_suspend clears the wait in the
 * coroutine's promise and fills it in anew; the scheduler reads these records on its passes and
 * decides when to resume. Awaiting another routine starts it through the scheduler and records its
 * id.
 */
#include "platform/core/Routine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace hexmoor::platform {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. Returning normally lets the coroutine reach its final
        // suspend, where the scheduler finds it done and destroys it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    // Runs the child at once up to its first wait, as a started routine would.
    auto& scheduler = Engine::Get().routines();
    RoutineHandle h = scheduler.Start(owner, std::move(child));
    // An id of 0 means the child has already ended, and await_ready then lets the parent go on
    // without suspending.
    return {scheduler.IsRunning(h) ? h.id : 0};
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Child;
    w.child = child;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Seconds;
    w.until = Time::time + seconds;
    w.frame = Time::frameCount;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::SecondsRealtime;
    w.until = Time::unscaledTime + seconds;
    w.frame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount;
}

void NextPhysicsStep::await_suspend(Routine::Handle h) const noexcept {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::NextPhysicsStep;
    w.physicsStep = Time::physicsStepCount;
}

// await_ready has already found the predicate false in this frame, so the next test is left to a
// later one.
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& w = h.promise().wait;
    w = {};
    w.kind = RoutineWait::Kind::Until;
    w.predicate = predicate;
    w.frame = Time::frameCount;
}

}  // namespace hexmoor::platform
