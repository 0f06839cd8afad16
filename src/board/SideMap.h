#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/Side.h"

namespace hexmoor::board {

// A map keyed by Side that iterates in insertion order (the order the designer stored the sides in)
// and keeps that order when values under existing keys are replaced. At most six entries, so lookups
// go through a fixed index table instead of hashing.
template <class V>
class SideMap {
public:
    using Entry = std::pair<Side, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    SideMap() { slot_.fill(kNoSlot); }

    // Adds a default value under a missing key (at the end of the order).
    V& operator[](Side side) {
        const int index = Index(side);
        if (index < 0) return invalid_ = V{};  // a value outside the six sides is kept nowhere
        if (slot_[index] == kNoSlot) {
            slot_[index] = static_cast<int8_t>(entries_.size());
            entries_.emplace_back(side, V{});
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

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        entries_.clear();
        slot_.fill(kNoSlot);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool operator==(const SideMap& other) const { return entries_ == other.entries_; }

private:
    static constexpr int8_t kNoSlot = -1;
    static int Index(Side side) {
        const auto v = static_cast<int32_t>(side);
        return (v >= 0 && v < kSideCount) ? v : -1;
    }

    std::vector<Entry> entries_;
    std::array<int8_t, kSideCount> slot_{};
    V invalid_{};
};

}  // namespace hexmoor::board
