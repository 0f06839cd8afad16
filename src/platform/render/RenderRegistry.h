#pragma once
#include <unordered_map>
#include <vector>

namespace hexmoor::platform {

// The live, enabled components of one drawable kind, so the renderer never walks the whole scene.
// Components join in OnEnable and leave in OnDisable (and in their destructor, whatever happens).
// Adding and removing are O(1); the order is the joining order until something leaves.
// The lists are never destroyed: components may leave during the process's static destruction.
template <class T>
class RenderRegistry {
public:
    static std::vector<T*>& items() { return Data().list; }
    static void Add(T* item) {
        Store& s = Data();
        if constexpr (kSlotted) {
            // A kind that joins and leaves often keeps its own place in the list: no lookup.
            if (item->registrySlot_ != kNoSlot) return;
            item->registrySlot_ = s.list.size();
        } else {
            if (s.index.count(item)) return;
            s.index.emplace(item, s.list.size());
        }
        s.list.push_back(item);
    }
    static void Remove(T* item) {
        Store& s = Data();
        size_t at;
        if constexpr (kSlotted) {
            at = item->registrySlot_;
            if (at == kNoSlot) return;
            item->registrySlot_ = kNoSlot;
        } else {
            auto it = s.index.find(item);
            if (it == s.index.end()) return;
            at = it->second;
            s.index.erase(it);
        }
        if (at + 1 != s.list.size()) {
            s.list[at] = s.list.back();
            if constexpr (kSlotted) s.list[at]->registrySlot_ = at;
            else s.index[s.list[at]] = at;
        }
        s.list.pop_back();
    }
    static constexpr size_t kNoSlot = ~size_t{0};

private:
    // A kind with a `registrySlot_` (starting at kNoSlot, RenderRegistry its friend) is slotted.
    static constexpr bool kSlotted = requires(T* t) { t->registrySlot_; };
    struct Store {
        std::vector<T*> list;
        std::unordered_map<T*, size_t> index;
    };
    static Store& Data() {
        static Store* store = new Store();
        return *store;
    }
};

}  // namespace hexmoor::platform
