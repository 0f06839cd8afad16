#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A uniform grid of cubic cells, stored sparsely: each occupied cell lists the ids put into it.
class SpatialHash {
public:
    struct Cell {
        int x = 0, y = 0, z = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit SpatialHash(float cellSize = 1.0f) : cellSize_(cellSize) {}

    float cellSize() const { return cellSize_; }
    // Empties the grid and takes the new cell size.
    void Clear(float cellSize);
    void Clear() { cells_.clear(); }

    Cell CellOf(const Vector3& point) const;
    void Insert(const Cell& cell, uint32_t id);
    void Remove(const Cell& cell, uint32_t id);
    // The ids in the cell, or none when it is empty.
    const std::vector<uint32_t>* Find(const Cell& cell) const;
    size_t occupiedCells() const { return cells_.size(); }

    // Coordinates are clamped to this range so keys stay unique.
    static constexpr int kCoordinateLimit = (1 << 20) - 1;

private:
    static uint64_t Key(const Cell& cell);
    float cellSize_;
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

}  // namespace hexmoor::platform
