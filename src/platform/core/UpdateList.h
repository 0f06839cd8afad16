#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hexmoor::platform {

class Component;

// The components that receive one per-frame hook, kept in attachment order. Joining and leaving
// cost a binary search; leaving leaves a hole that Compact closes once holes are many, so a frame
// visits what has work, not what exists.
//
// A pass behaves as if every component attached before it began had always been in the list:
// one that joins during the pass behind the one being called is called in this pass, one that joins
// ahead of it waits for the next, and components attached during the pass wait for the next.
class UpdateList {
public:
    void Add(Component* component, uint64_t order);
    void Remove(Component* component, uint64_t order);
    // Calls f on each member attached before `orderLimit` (the next attachment order at pass start).
    template <class F>
    void ForEach(uint64_t orderLimit, F f) {
        walking_ = true;
        for (cursor_ = 0; cursor_ < items_.size() && items_[cursor_].order < orderLimit; ++cursor_)
            if (Component* c = items_[cursor_].component) f(c);
        walking_ = false;
    }
    // Closes the holes once they are at least half the list (not during a pass).
    void Compact();
    void Clear();
    size_t size() const { return items_.size() - holes_; }

private:
    struct Item {
        uint64_t order;
        Component* component;  // none: a hole
    };
    size_t Find(uint64_t order) const;

    std::vector<Item> items_;
    size_t holes_ = 0;
    size_t cursor_ = 0;
    bool walking_ = false;
};

}  // namespace hexmoor::platform
