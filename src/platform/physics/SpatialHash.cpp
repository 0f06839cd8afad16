/*
 * Maps grid cells to lists of ids with an open-addressed hash table. A cell's coordinates are
 * packed by Key, scattered by Home and looked up by linear probing; the first ids sit in the
 * bucket itself and the rest in a list of overflow_, whose index is reused once the list empties.
 * FindOrAdd keeps the table at most half full, and Remove erases a bucket with its last id.
 * Probing relies on both: chains must be unbroken and must end at an empty bucket.
 */
#include "platform/physics/SpatialHash.h"

#include <algorithm>
#include <cmath>

namespace hexmoor::platform {

namespace {
constexpr size_t kInitialBuckets = 64;

// Home keeps only the low bits, and in a raw key those come from z alone: with 64 buckets, cells
// that differ just in x or y would all collide.
uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}
}  // namespace

SpatialHash::SpatialHash(float cellSize) : cellSize_(cellSize), buckets_(kInitialBuckets) {}

void SpatialHash::Clear(float cellSize) {
    cellSize_ = cellSize;
    buckets_.assign(kInitialBuckets, Bucket{});
    used_ = 0;
    overflow_.clear();
    freeOverflow_.clear();
}

SpatialHash::Cell SpatialHash::CellOf(const Vector3& p) const {
    auto axis = [this](float v) {
        // Rounds down and not toward zero: with cells of edge 2, -0.5 falls in cell -1 and 0.5 in
        // cell 0. The limits are applied before the cast, because converting a float that does not
        // fit an int is undefined.
        const float c = std::floor(v / cellSize_);
        if (!(c > -kCoordinateLimit)) return -kCoordinateLimit;  // also catches NaN
        if (c > kCoordinateLimit) return kCoordinateLimit;
        return static_cast<int>(c);
    };
    return {axis(p.x), axis(p.y), axis(p.z)};
}

uint64_t SpatialHash::Key(const Cell& c) {
    // Each coordinate gets 21 bits, shifted by 2^20 so that negatives pack as well: -1 becomes
    // 1048575 and 0 becomes 1048576.
    constexpr uint64_t bias = 1u << 20, mask = (1u << 21) - 1;
    return ((uint64_t(c.x + bias) & mask) << 42) | ((uint64_t(c.y + bias) & mask) << 21) | (uint64_t(c.z + bias) & mask);
}

// The mask works only for a power of two, which holds because the table starts at 64 and doubles.
size_t SpatialHash::Home(uint64_t key) const { return size_t(Mix(key)) & (buckets_.size() - 1); }

const SpatialHash::Bucket* SpatialHash::Lookup(uint64_t key) const {
    const size_t mask = buckets_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        const Bucket& b = buckets_[i];
        if (b.key == key) return &b;
        if (b.key == kEmpty) return nullptr;
    }
}

SpatialHash::Bucket& SpatialHash::FindOrAdd(uint64_t key) {
    // With 64 buckets the 33rd cell doubles the table. Growing moves the buckets, so a reference
    // returned earlier is no longer valid.
    if ((used_ + 1) * 2 > buckets_.size()) Grow();
    const size_t mask = buckets_.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
        Bucket& b = buckets_[i];
        if (b.key == key) return b;
        if (b.key == kEmpty) {
            b.key = key;
            ++used_;
            return b;
        }
    }
}

void SpatialHash::Grow() {
    std::vector<Bucket> old = std::move(buckets_);
    buckets_.assign(old.size() * 2, Bucket{});
    const size_t mask = buckets_.size() - 1;
    for (const Bucket& b : old) {
        if (b.key == kEmpty) continue;
        // Old keys are distinct, so the first empty bucket will do. Overflow lists stay where they
        // are, as buckets refer to them by index.
        size_t i = Home(b.key);
        while (buckets_[i].key != kEmpty) i = (i + 1) & mask;
        buckets_[i] = b;
    }
}

// Does not look for duplicates: an id inserted twice is listed twice, and each Remove takes out
// one.
void SpatialHash::Insert(const Cell& cell, uint32_t id) {
    Bucket& b = FindOrAdd(Key(cell));
    if (b.count < kInline) {
        b.ids[b.count++] = id;
        return;
    }
    if (b.overflow == kNone) {
        if (!freeOverflow_.empty()) {
            b.overflow = freeOverflow_.back();
            freeOverflow_.pop_back();
        } else {
            b.overflow = uint32_t(overflow_.size());
            overflow_.emplace_back();
        }
    }
    overflow_[b.overflow].push_back(id);
    ++b.count;
}

void SpatialHash::Remove(const Cell& cell, uint32_t id) {
    const uint64_t key = Key(cell);
    const size_t mask = buckets_.size() - 1;
    size_t slot = Home(key);
    while (buckets_[slot].key != key) {
        if (buckets_[slot].key == kEmpty) return;
        slot = (slot + 1) & mask;
    }
    Bucket& b = buckets_[slot];
    // The last id fills the hole.
    auto last = [&]() -> uint32_t& {
        return b.count > kInline ? overflow_[b.overflow].back() : b.ids[b.count - 1];
    };
    uint32_t* hole = nullptr;
    const uint32_t inlineCount = std::min(b.count, kInline);
    for (uint32_t i = 0; i < inlineCount && !hole; ++i)
        if (b.ids[i] == id) hole = &b.ids[i];
    if (!hole && b.overflow != kNone)
        for (uint32_t& o : overflow_[b.overflow])
            if (o == id) {
                hole = &o;
                break;
            }
    if (!hole) return;
    *hole = last();
    // The copy came from the overflow list if there was one, so that list shrinks first and the
    // inline places stay filled.
    if (b.count > kInline) {
        overflow_[b.overflow].pop_back();
        if (overflow_[b.overflow].empty()) {
            freeOverflow_.push_back(b.overflow);
            b.overflow = kNone;
        }
    }
    if (--b.count == 0) Erase(slot);
}

void SpatialHash::Erase(size_t slot) {
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    const size_t mask = buckets_.size() - 1;
    size_t hole = slot;
    for (size_t j = (hole + 1) & mask; buckets_[j].key != kEmpty; j = (j + 1) & mask) {
        const size_t home = Home(buckets_[j].key);
        // Move j back when its home does not lie in (hole, j] (cyclically).
        const bool between = hole <= j ? (home > hole && home <= j) : (home > hole || home <= j);
        // With the hole at 5, an entry at 7 whose home is 4 moves back, since its probe passes 5;
        // one whose home is 6 stays, as moving it before its home would make it unreachable.
        if (!between) {
            buckets_[hole] = buckets_[j];
            hole = j;
        }
    }
    buckets_[hole] = Bucket{};  // an emptied bucket has already given back its overflow list
    --used_;
}

size_t SpatialHash::CountIn(const Cell& cell) const {
    const Bucket* b = Lookup(Key(cell));
    return b ? b->count : 0;
}

}  // namespace hexmoor::platform
