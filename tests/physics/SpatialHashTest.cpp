/*
 * Checks the spatial hash in two ways: against hand-worked cell coordinates, and against a plain
 * map of multisets that receives the same random inserts and removals. Both containers are then
 * compared cell by cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "platform/physics/SpatialHash.h"

using namespace hexmoor::platform;

namespace {

// A multiset keeps repeats, so an id reported twice for a cell shows up as a difference.
std::multiset<uint32_t> IdsIn(const SpatialHash& h, const SpatialHash::Cell& c) {
    std::multiset<uint32_t> ids;
    h.ForEach(c, [&](uint32_t id) { ids.insert(id); });
    return ids;
}

TEST(SpatialHash, CellsOfPointsFloorByCellSize) {
    SpatialHash h(0.5f);
    // Division by 0.5 and flooring give 0.98 to 0, -0.02 to -1 and 2.0 to 2; truncation would
    // wrongly put the negative value in cell 0.
    EXPECT_EQ(h.CellOf({0.49f, -0.01f, 1.0f}), (SpatialHash::Cell{0, -1, 2}));
    // Values too large for a cell index are clamped to the limit, and NaN lands on the negative
    // limit.
    EXPECT_EQ(h.CellOf({1e30f, -1e30f, NAN}),
              (SpatialHash::Cell{SpatialHash::kCoordinateLimit, -SpatialHash::kCoordinateLimit,
                                 -SpatialHash::kCoordinateLimit}));
}

TEST(SpatialHash, MatchesAPlainMapUnderRandomInsertsAndRemovals) {
    // Many ids per cell (past the inline ones), many cells (past several regrowths), and removals
    // that shift probe chains: every cell must keep exactly its own ids.
    SpatialHash h(1.0f);
    std::map<std::tuple<int, int, int>, std::multiset<uint32_t>> reference;
    // The fixed seed makes each run replay the same sequence.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-20, 20), op(0, 9);
    std::vector<std::pair<SpatialHash::Cell, uint32_t>> live;
    for (uint32_t id = 0; id < 20000; ++id) {
        if (op(rng) < 3 && !live.empty()) {
            const size_t k = rng() % live.size();
            const auto [cell, victim] = live[k];
            live[k] = live.back();
            live.pop_back();
            h.Remove(cell, victim);
            auto& ids = reference[{cell.x, cell.y, cell.z}];
            ids.erase(ids.find(victim));
        } else {
            // Few distinct y values crowd some cells.
            const SpatialHash::Cell cell{coord(rng), coord(rng) / 10, coord(rng)};
            h.Insert(cell, id);
            reference[{cell.x, cell.y, cell.z}].insert(id);
            live.push_back({cell, id});
        }
    }
    size_t occupied = 0;
    for (const auto& [key, ids] : reference) {
        const SpatialHash::Cell cell{std::get<0>(key), std::get<1>(key), std::get<2>(key)};
        ASSERT_EQ(IdsIn(h, cell), ids);
        EXPECT_EQ(h.CountIn(cell), ids.size());
        // The map keeps a key after its last id is removed, so only cells that still hold ids are
        // counted.
        occupied += !ids.empty();
    }
    EXPECT_EQ(h.occupiedCells(), occupied);
    // Removing an id that is not there changes nothing.
    h.Remove({100, 100, 100}, 1);
    EXPECT_EQ(h.occupiedCells(), occupied);
    h.Clear(2.0f);
    EXPECT_EQ(h.occupiedCells(), 0u);
    EXPECT_TRUE(IdsIn(h, {0, 0, 0}).empty());
}

}  // namespace
