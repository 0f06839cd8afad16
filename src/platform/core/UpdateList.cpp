/*
 * Keeps a vector of component slots sorted by attachment order, which lets Find binary-search it
 * for joining and leaving alike. Remove only empties a slot, so indexes stay put under a running
 * ForEach, and Compact erases the empty slots later; holes_ counts them in the meantime.
 */
#include "platform/core/UpdateList.h"

#include <algorithm>

namespace hexmoor::platform {

size_t UpdateList::Find(uint64_t order) const {
    auto it = std::lower_bound(items_.begin(), items_.end(), order,
                               [](const Item& item, uint64_t o) { return item.order < o; });
    return static_cast<size_t>(it - items_.begin());
}

void UpdateList::Add(Component* component, uint64_t order) {
    // An order past the last one is appended without a search. With orders 2, 5 and 9, adding 7
    // finds index 2 and moves 9 up.
    const size_t at = (items_.empty() || items_.back().order < order) ? items_.size() : Find(order);
    if (at < items_.size() && items_[at].order == order) {
        // Its own hole, not yet compacted away.
        if (!items_[at].component) --holes_;
        items_[at].component = component;
        return;
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{order, component});
    // Joined ahead of the one being called: the pass goes on from where it was.
    if (walking_ && at <= cursor_) ++cursor_;
}

void UpdateList::Remove(Component* component, uint64_t order) {
    const size_t at = Find(order);
    if (at >= items_.size() || items_[at].component != component) return;
    items_[at].component = nullptr;
    ++holes_;
}

void UpdateList::Compact() {
    // Of 10 slots, 4 holes are left alone (8 < 10), while 5 are erased.
    if (walking_ || holes_ * 2 < items_.size() || holes_ == 0) return;
    std::erase_if(items_, [](const Item& item) { return item.component == nullptr; });
    holes_ = 0;
}

void UpdateList::Clear() {
    items_.clear();
    holes_ = 0;
}

}  // namespace hexmoor::platform
