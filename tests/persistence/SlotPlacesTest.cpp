#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "board/HexCoord.h"
#include "persistence/SlotPlaces.h"

using namespace hexmoor;
using persistence::SlotPlaces;
using platform::Vector3;

namespace {

// The store's positions by slot, and how many reads asked for them.
std::map<int32_t, Vector3> stored;
int reads = 0;
bool Read(int32_t slot, Vector3& position) {
    ++reads;
    auto it = stored.find(slot);
    if (it == stored.end()) return false;
    position = it->second;
    return true;
}
Vector3 At(int q, int r) { return board::HexCoord{q, r}.WorldPosition(); }

class SlotPlacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        stored.clear();
        reads = 0;
    }
    SlotPlaces places;
};

TEST_F(SlotPlacesTest, SlotsAreReadOnceAndListedByPlaceLowestFirst) {
    stored = {{1, At(0, 0)}, {2, At(1, 0)}, {4, At(0, 0)}};  // slot 3 emptied
    EXPECT_EQ(places.At(At(0, 0), 4, Read), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(places.At(At(1, 0), 4, Read), std::vector<int32_t>{2});
    EXPECT_TRUE(places.At(At(5, 5), 4, Read).empty());
    EXPECT_EQ(reads, 4);
}

// The slot written next is known as it is told; one told beyond a slot not read yet is read with
// that one when asked, and a moved slot is found at its new place.
TEST_F(SlotPlacesTest, TheNextSlotToldIsKnownWithoutARead) {
    stored = {{1, At(0, 0)}};
    places.At(At(0, 0), 1, Read);
    places.Placed(2, At(2, 0));
    EXPECT_EQ(places.At(At(2, 0), 2, Read), std::vector<int32_t>{2});
    EXPECT_EQ(reads, 1);

    stored[3] = At(3, 0);
    stored[4] = At(4, 0);
    places.Placed(4, At(4, 0));
    EXPECT_EQ(places.At(At(4, 0), 4, Read), std::vector<int32_t>{4});
    EXPECT_EQ(places.At(At(3, 0), 4, Read), std::vector<int32_t>{3});
    EXPECT_EQ(reads, 3);

    places.Placed(1, At(6, 0));
    EXPECT_EQ(places.At(At(6, 0), 4, Read), std::vector<int32_t>{1});
}

}  // namespace
