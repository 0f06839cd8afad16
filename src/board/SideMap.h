#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "board/Side.h"

namespace hexmoor::board {

// A map keyed by Side that iterates in insertion order (the order the designer stored the sides in)
// and keeps that order when values under existing keys are replaced. At most six entries, so lookups
// go through a fixed index table instead of hashing, and the entries are kept inside the map: a
// search through many cells reads a neighbour without a second trip through memory.
template <class V>
class SideMap {
public:
    using Entry = std::pair<Side, V>;
    using iterator = Entry*;
    using const_iterator = const Entry*;

    SideMap() { slot_.fill(kNoSlot); }

    // Adds a default value under a missing key (at the end of the order).
    V& operator[](Side side) {
        const int index = Index(side);
        if (index < 0) return invalid_ = V{};  // a value outside the six sides is kept nowhere
        if (slot_[index] == kNoSlot) {
            slot_[index] = static_cast<int8_t>(count_);
            entries_[count_++].first = side;
        }
        return entries_[slot_[index]].second;
    }
    // Replaces the value under an existing key or appends a new entry.
    void Set(Side side, V value) { (*this)[side] = std::move(value); }

    bool contains(Side side) const {
        const int index = Index(side);
        return index >= 0 && slot_[index] != kNoSlot;
    }
    // The value under the key, or nullptr when the key is missing.
    const V* find(Side side) const {
        const int index = Index(side);
        if (index < 0 || slot_[index] == kNoSlot) return nullptr;
        return &entries_[slot_[index]].second;
    }
    V* find(Side side) {
        const int index = Index(side);
        if (index < 0 || slot_[index] == kNoSlot) return nullptr;
        return &entries_[slot_[index]].second;
    }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    void clear() {
        for (size_t i = 0; i < count_; ++i) entries_[i].second = V{};
        count_ = 0;
        slot_.fill(kNoSlot);
    }

    iterator begin() { return entries_.data(); }
    iterator end() { return entries_.data() + count_; }
    const_iterator begin() const { return entries_.data(); }
    const_iterator end() const { return entries_.data() + count_; }

    bool operator==(const SideMap& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    static constexpr int8_t kNoSlot = -1;
    static int Index(Side side) {
        const auto v = static_cast<int32_t>(side);
        return (v >= 0 && v < kSideCount) ? v : -1;
    }

    std::array<Entry, kSideCount> entries_{};
    std::array<int8_t, kSideCount> slot_{};
    uint8_t count_ = 0;
    V invalid_{};
};

}  // namespace hexmoor::board
