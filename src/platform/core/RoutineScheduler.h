/*
 * Declares a table of entries, each pairing a routine handle with its owner component, a numeric
 * id and flags for running, stop requested and finished.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace hexmoor::platform {

// Owns every running routine and resumes them at their points of the frame.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void Clear();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void ResumeAfterPhysicsStep();
    void ResumeAfterUpdate();

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };
    uint64_t Add(Component* owner, Routine routine);
    Entry* Find(uint64_t id) const;
    void ResumeEntry(Entry& e);
    void Finish(Entry& e);
    void Compact();
    template <class Pred>
    void ResumeWhere(Pred pred);

    // Each entry has its own heap allocation, so an Entry pointer or reference stays valid when
    // the vector reallocates, for example if a routine being resumed starts another.
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace hexmoor::platform
