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
        if (s.index.count(item)) return;
        s.index.emplace(item, s.list.size());
        s.list.push_back(item);
    }
    static void Remove(T* item) {
        Store& s = Data();
        auto it = s.index.find(item);
        if (it == s.index.end()) return;
        const size_t at = it->second;
        s.index.erase(it);
        if (at + 1 != s.list.size()) {
            s.list[at] = s.list.back();
            s.index[s.list[at]] = at;
        }
        s.list.pop_back();
    }

private:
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
