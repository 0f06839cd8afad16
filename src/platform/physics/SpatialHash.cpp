#include "platform/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace hexmoor::platform {

void SpatialHash::Clear(float cellSize) {
    cells_.clear();
    cellSize_ = cellSize;
}

SpatialHash::Cell SpatialHash::CellOf(const Vector3& p) const {
    auto axis = [this](float v) {
        const float c = std::floor(v / cellSize_);
        if (!(c > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
        if (c > kCoordinateLimit) return kCoordinateLimit;
        return static_cast<int>(c);
    };
    return {axis(p.x), axis(p.y), axis(p.z)};
}

uint64_t SpatialHash::Key(const Cell& c) {
    constexpr uint64_t bias = 1u << 20, mask = (1u << 21) - 1;
    return ((uint64_t(c.x + bias) & mask) << 42) | ((uint64_t(c.y + bias) & mask) << 21) | (uint64_t(c.z + bias) & mask);
}

void SpatialHash::Insert(const Cell& cell, uint32_t id) { cells_[Key(cell)].push_back(id); }

void SpatialHash::Remove(const Cell& cell, uint32_t id) {
    auto it = cells_.find(Key(cell));
    if (it == cells_.end()) return;
    auto& ids = it->second;
    auto pos = std::find(ids.begin(), ids.end(), id);
    if (pos != ids.end()) {
        *pos = ids.back();
        ids.pop_back();
    }
    if (ids.empty()) cells_.erase(it);
}

const std::vector<uint32_t>* SpatialHash::Find(const Cell& cell) const {
    auto it = cells_.find(Key(cell));
    return it == cells_.end() ? nullptr : &it->second;
}

}  // namespace hexmoor::platform
