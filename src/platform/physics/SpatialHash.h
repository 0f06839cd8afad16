#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A uniform grid of cubic cells, stored sparsely: each occupied cell lists the ids put into it.
// Open addressing with a few ids kept inline, so looking at a cell usually touches one cache line.
class SpatialHash {
public:
    struct Cell {
        int x = 0, y = 0, z = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit SpatialHash(float cellSize = 1.0f);

    float cellSize() const { return cellSize_; }
    // Empties the grid and takes the new cell size.
    void Clear(float cellSize);
    void Clear() { Clear(cellSize_); }

    Cell CellOf(const Vector3& point) const;
    void Insert(const Cell& cell, uint32_t id);
    void Remove(const Cell& cell, uint32_t id);
    // Calls f(id) for every id in the cell.
    template <class F>
    void ForEach(const Cell& cell, F f) const {
        const Bucket* b = Lookup(Key(cell));
        if (!b) return;
        const uint32_t inlineCount = b->count < kInline ? b->count : kInline;
        for (uint32_t i = 0; i < inlineCount; ++i) f(b->ids[i]);
        if (b->overflow != kNone)
            for (uint32_t id : overflow_[b->overflow]) f(id);
    }
    size_t CountIn(const Cell& cell) const;
    size_t occupiedCells() const { return used_; }

    // Coordinates are clamped to this range so keys stay unique.
    static constexpr int kCoordinateLimit = (1 << 20) - 1;

private:
    static constexpr uint32_t kInline = 6;
    static constexpr uint32_t kNone = 0xffffffffu;
    static constexpr uint64_t kEmpty = ~0ull;
    struct Bucket {
        uint64_t key = kEmpty;
        uint32_t count = 0;
        uint32_t overflow = kNone;  // index into overflow_ for ids beyond the inline ones
        uint32_t ids[kInline] = {};
    };
    static uint64_t Key(const Cell& cell);
    size_t Home(uint64_t key) const;
    const Bucket* Lookup(uint64_t key) const;
    Bucket& FindOrAdd(uint64_t key);
    void Grow();
    void Erase(size_t slot);

    float cellSize_;
    std::vector<Bucket> buckets_;  // power-of-two count
    size_t used_ = 0;
    std::vector<std::vector<uint32_t>> overflow_;
    std::vector<uint32_t> freeOverflow_;
};

}  // namespace hexmoor::platform
