#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hexmoor::chains {

// The tiles a chain search has looked at: a set of cell addresses in one open-addressed table, so
// that a search through a long chain makes no allocation per tile (a node-based set makes one per
// insert, and the allocator's cost grows with the heap a big board leaves behind).
template <class Cell>
class VisitedCells {
public:
    bool contains(const Cell* cell) const {
        if (table_.empty() || !cell) return false;
        for (size_t i = Slot(cell);; i = (i + 1) & mask_) {
            if (table_[i] == cell) return true;
            if (!table_[i]) return false;
        }
    }
    // False when the cell was in already.
    bool insert(const Cell* cell) {
        if (!cell) return false;
        if ((count_ + 1) * 2 > table_.size()) Grow();
        for (size_t i = Slot(cell);; i = (i + 1) & mask_) {
            if (table_[i] == cell) return false;
            if (!table_[i]) {
                table_[i] = cell;
                ++count_;
                return true;
            }
        }
    }
    size_t size() const { return count_; }

private:
    size_t Slot(const Cell* cell) const {
        // Cells are at least 8-byte aligned and far apart: mix the address before masking.
        auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(cell));
        v ^= v >> 29;
        v *= 0xbf58476d1ce4e5b9ull;
        v ^= v >> 32;
        return static_cast<size_t>(v) & mask_;
    }
    void Grow() {
        std::vector<const Cell*> old;
        old.swap(table_);
        table_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
        mask_ = table_.size() - 1;
        count_ = 0;
        for (const Cell* cell : old)
            if (cell) insert(cell);
    }

    std::vector<const Cell*> table_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace hexmoor::chains
