#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace hexmoor::services {

// The event raised once analytics is ready. Unlike the engine's events it is raised from the
// analytics service's thread, so adding and removing listeners is safe from any thread, and a
// listener removed from the main thread is never called after Unsubscribe has returned.
class AnalyticsInitEvent {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)()) {
        std::lock_guard lock(mutex_);
        listeners_.push_back({owner, [owner, method] { (owner->*method)(); }});
    }
    void Unsubscribe(const void* owner) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
    }
    void Invoke() {
        std::lock_guard lock(mutex_);
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) l.call();
    }
    size_t ListenerCount() {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }

private:
    struct Listener {
        const void* owner;
        std::function<void()> call;
    };
    // Recursive: a listener may remove itself while it is called.
    std::recursive_mutex mutex_;
    std::vector<Listener> listeners_;
};

}  // namespace hexmoor::services
