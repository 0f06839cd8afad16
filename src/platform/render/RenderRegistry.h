#pragma once
#include <algorithm>
#include <vector>

namespace hexmoor::platform {

// The live, enabled components of one drawable kind, so the renderer never walks the whole scene.
// Components join in OnEnable and leave in OnDisable (and in their destructor, whatever happens).
template <class T>
class RenderRegistry {
public:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* item) {
        auto& l = items();
        if (std::find(l.begin(), l.end(), item) == l.end()) l.push_back(item);
    }
    static void Remove(T* item) {
        auto& l = items();
        auto it = std::find(l.begin(), l.end(), item);
        if (it != l.end()) l.erase(it);  // keeps creation order for stable drawing
    }
};

}  // namespace hexmoor::platform
