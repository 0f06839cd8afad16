/*
 * Owns started coroutines and resumes those whose recorded wait is over. Start runs a routine up
 * to its first wait; after that the two ResumeAfter passes compare its wait with the clock and
 * counters in Time, which must be up to date by then. A running routine can start or stop others
 * and itself, so entries are first marked finished and leave the list only when no routine is on
 * the stack.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace hexmoor::platform {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    uint64_t id = Add(owner, std::move(routine));
    if (id == 0) return {};
    Entry* e = Find(id);
    ResumeEntry(*e);  // runs at once up to its first wait
    // May free the entry, so e must not be used after this. The handle is returned even if the
    // routine has already ended.
    Compact();
    return {id};
}

uint64_t RoutineScheduler::Add(Component* owner, Routine routine) {
    auto h = routine.Release();
    if (!h) return 0;
    uint64_t id = nextId_++;
    h.promise().owner = owner;
    h.promise().id = id;
    h.promise().wait = {};
    entries_.push_back(std::make_unique<Entry>(Entry{id, owner, h}));
    return id;
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    for (const auto& e : entries_)
        if (e->id == id && !e->finished) return e.get();
    return nullptr;
}

void RoutineScheduler::ResumeEntry(Entry& e) {
    if (e.finished || e.stopRequested) return;
    e.running = true;
    ++depth_;
    // A routine that suspends without recording a wait is left with kind None and resumes on the
    // next update pass.
    e.handle.promise().wait = {};
    e.handle.resume();
    --depth_;
    e.running = false;
    // A stop requested while it ran takes effect only now, once it has suspended.
    if (e.handle.done() || e.stopRequested) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.finished) return;
    e.finished = true;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    // A parent waiting on this child as a frame wait resumes in the normal phase.
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e) return;
    e->stopRequested = true;
    // Destroying a coroutine while it executes is undefined behaviour, so a running one is left
    // for ResumeEntry to finish.
    if (!e->running) Finish(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner != owner || e->finished) continue;
        e->stopRequested = true;
        if (!e->running) Finish(*e);
    }
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        if (e->running) {
            e->stopRequested = true;
            continue;
        }
        Finish(*e);
    }
    if (depth_ == 0) entries_.clear();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

void RoutineScheduler::Compact() {
    // Outer calls still hold references to entries, so removal waits until the outermost
    // ResumeEntry has returned.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

template <class Pred>
void RoutineScheduler::ResumeWhere(Pred pred) {
    // Routines started while this runs wait for the next pass; entries_ may grow, so index.
    size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->finished || e->running || !e->handle) continue;
        if (pred(e->handle.promise().wait)) ResumeEntry(*e);
    }
    Compact();
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
    const int64_t step = Time::physicsStepCount;
    // A routine that suspends during this pass records the current count, so it waits for the next
    // step.
    ResumeWhere([step](const RoutineWait& w) {
        return w.kind == RoutineWait::Kind::NextPhysicsStep && w.physicsStep < step;
    });
}

void RoutineScheduler::ResumeAfterUpdate() {
    const int64_t frame = Time::frameCount;
    const double now = Time::time;
    const double real = Time::unscaledTime;
    ResumeWhere([&](const RoutineWait& w) {
        switch (w.kind) {
            case RoutineWait::Kind::None: return true;
            case RoutineWait::Kind::NextFrame: return w.frame < frame;
            // Waiting 0.5 from time 2.0 gives 2.5, and the tolerance accepts a clock that rounding
            // left just short of it. The frame test holds even a zero wait back to a later frame.
            case RoutineWait::Kind::Seconds: return w.frame < frame && now >= w.until - 1e-9;
            case RoutineWait::Kind::SecondsRealtime: return w.frame < frame && real >= w.until - 1e-9;
            case RoutineWait::Kind::Until: return w.frame < frame && w.predicate && w.predicate();
            // Find also misses a stopped child, so stopping it releases the parent. A parent
            // stands before its child in entries_, so a child that ends in this pass is noticed on
            // the next one.
            case RoutineWait::Kind::Child: return Find(w.child) == nullptr;
            case RoutineWait::Kind::NextPhysicsStep: return false;
        }
        return false;
    });
}

}  // namespace hexmoor::platform
