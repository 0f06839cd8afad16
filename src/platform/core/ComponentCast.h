#pragma once
#include <climits>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"

namespace hexmoor::platform {

// What dynamic_cast<T*> gives for a component, learnt once per pair of concrete class and T: every
// component made by AddComponent carries a small number for its class, and each T keeps a table of
// those numbers to the offset of its subobject (or "not a T"). Lookups by base, by interface and by
// the class itself answer as dynamic_cast does; components of unnumbered classes are cast as before.
class ComponentCast {
public:
    template <class T>
    static uint32_t SlotOf() {
        static const uint32_t slot = ++slots_;
        return slot;
    }

    // T may be const; `c` may be null.
    template <class T>
    static T* To(const Component* c) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return const_cast<std::remove_cv_t<Component>*>(c);
        } else {
            if (!c) return nullptr;
            const uint32_t slot = c->typeSlot_;
            if (slot == 0) return dynamic_cast<T*>(const_cast<Component*>(c));
            std::vector<int32_t>& offsets = offsets_<T>;
            if (slot >= offsets.size() || offsets[slot] == kUnknown) return Learn<T>(c, slot);
            const int32_t offset = offsets[slot];
            if (offset == kNot) return nullptr;
            return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(c)) + offset);
        }
    }

private:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNot = INT32_MIN + 1;
    static inline uint32_t slots_ = 0;
    template <class T>
    static inline std::vector<int32_t> offsets_;

    template <class T>
    static T* Learn(const Component* c, uint32_t slot) {
        T* t = dynamic_cast<T*>(const_cast<Component*>(c));
        std::vector<int32_t>& offsets = offsets_<T>;
        if (slot >= offsets.size()) offsets.resize(slots_ + 1, kUnknown);
        offsets[slot] = t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)) : kNot;
        return t;
    }
};

}  // namespace hexmoor::platform
