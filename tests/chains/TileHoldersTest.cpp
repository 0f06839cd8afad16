// The chains holding each tile: entries kept in order across the step from the table to the heap
// and back, and the count of tiles held.
#include <gtest/gtest.h>

#include <vector>

#include "chains/TileHolders.h"

namespace hexmoor::chains {
namespace {

struct Stub {};

std::vector<Stub*> Entries(const TileHolders<Stub>& holders, uint32_t slot) {
    const auto* held = holders.find(slot);
    return held ? std::vector<Stub*>(held->begin(), held->end()) : std::vector<Stub*>{};
}

TEST(TileHoldersTest, EntriesKeepTheirOrderAsTheyGrowAndShrink) {
    Stub s[5];
    TileHolders<Stub> holders;
    for (Stub& stub : s) holders.add(7, &stub);
    EXPECT_EQ(Entries(holders, 7), (std::vector<Stub*>{&s[0], &s[1], &s[2], &s[3], &s[4]}));
    struct Step {
        Stub* removed;
        std::vector<Stub*> left;
    };
    for (const Step& step : {Step{&s[2], {&s[0], &s[1], &s[3], &s[4]}}, Step{&s[0], {&s[1], &s[3], &s[4]}},
                             Step{&s[4], {&s[1], &s[3]}}, Step{&s[4], {&s[1], &s[3]}}, Step{&s[1], {&s[3]}}}) {
        holders.remove(7, step.removed);
        EXPECT_EQ(Entries(holders, 7), step.left);
    }
    holders.add(7, &s[0]);
    holders.add(7, &s[1]);
    holders.add(7, &s[2]);
    EXPECT_EQ(Entries(holders, 7), (std::vector<Stub*>{&s[3], &s[0], &s[1], &s[2]}));
}

TEST(TileHoldersTest, CountsTheTilesHeldAndFindsNoneElsewhere) {
    Stub a, b;
    TileHolders<Stub> holders;
    EXPECT_EQ(holders.find(3), nullptr);
    holders.add(3, &a);
    holders.add(3, &b);
    holders.add(40, &a);
    EXPECT_EQ(holders.size(), 2u);
    EXPECT_EQ(holders.find(2), nullptr);
    EXPECT_EQ(holders.find(41), nullptr);
    holders.remove(3, &a);
    holders.remove(3, &b);
    EXPECT_EQ(holders.find(3), nullptr);
    EXPECT_EQ(holders.size(), 1u);
    holders.remove(3, &a);  // nothing held there any more
    EXPECT_EQ(holders.size(), 1u);
}

}  // namespace
}  // namespace hexmoor::chains
