/*
 * Compares the cell index with physics overlap queries, which serve as the reference for who
 * stands at a place and who lies beyond a side. A long random run alters the board one change at a
 * time and compares both after each change, along with the neighbour table each cell keeps. Two
 * further tests cover a reset of the physics world and finding the centre of a ring of six places.
 * The tests run frames and physics steps themselves, because a newly laid cell is found only after
 * a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardLayers.h"
#include "board/HexCellIndex.h"
#include "board/HexCoord.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace hexmoor::test {
namespace {

using board::HexCellIndex;
using board::HexCoord;
using board::HexOfWorld;
using board::Side;
using platform::Vector3;

class HexCellIndexTest : public BoardFixture {
protected:
    // What a neighbour refresh found through the overlap queries: a place is taken when a board
    // collider other than the cell's own lies within 0.1 of its centre, and the neighbour is the
    // first board collider within 0.25.
    static HexOfWorld* QueriedNeighbour(const HexOfWorld& cell, Side side) {
        const Vector3 at = cell.SpawnPointPosition(side);
        const platform::LayerMask mask(cell.cellOfWorldMask);
        bool taken = false;
        for (platform::Collider* c : platform::PhysicsWorld::Get().OverlapSphere(at, 0.1f, mask))
            if (c->gameObject() != cell.gameObject()) taken = true;
        if (!taken) return nullptr;
        // The wider query can return several colliders. The first one is the expected neighbour,
        // so the index has to agree with the order of the results as well as with their content.
        const auto found = platform::PhysicsWorld::Get().OverlapSphere(at, 0.25f, mask);
        return found.empty() ? nullptr : found.front()->gameObject()->GetComponent<HexOfWorld>();
    }
    // Unlike QueriedNeighbour, this has no narrow check first and leaves no cell out: the first
    // collider within 0.25 of the centre decides, and an empty result means no cell.
    static HexOfWorld* QueriedCellAt(HexCoord place) {
        const auto found = platform::PhysicsWorld::Get().OverlapSphere(place.WorldPosition(), 0.25f,
                                                                       platform::LayerMask(board::BoardLayers::kCellOfWorldMask));
        return found.empty() ? nullptr : found.front()->gameObject()->GetComponent<HexOfWorld>();
    }
};

// Cells laid, destroyed, moved, hidden and moved off the board layer at random, with and without a
// physics step between: after every change the index gives, for every place and every side of every
// cell, the answer the overlap queries give at that moment.
TEST_F(HexCellIndexTest, AnswersAsTheOverlapQueriesDoThroughRandomChanges) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    constexpr int kRadius = 4;
    for (unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A fixed seed gives the same numbers on every run, so the change number in a failure
        // message can be reached again.
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        auto randomPlace = [&] { return HexCoord(pick(2 * kRadius + 1) - kRadius, pick(2 * kRadius + 1) - kRadius); };
        std::vector<platform::Ref<HexOfWorld>> cells;
        // Finds a place no live cell stands on, going by transforms and not by physics, so hidden
        // cells and cells not yet stepped count as well. After 20 failed tries it returns false
        // and the caller skips that change; place then holds the last try and must not be used.
        auto freePlace = [&](HexCoord& place) {
            for (int tries = 0; tries < 20; ++tries) {
                place = randomPlace();
                bool taken = false;
                for (const auto& c : cells)
                    if (c && HexCoord::FromWorld(c->transform()->position()) == place) taken = true;
                if (!taken) return true;
            }
            return false;
        };
        size_t checked = 0;
        for (int change = 0; change < 300; ++change) {
            // References to destroyed cells read as null and are dropped first, so that the pick
            // below lands on a live cell.
            std::erase_if(cells, [](const platform::Ref<HexOfWorld>& c) { return !c; });
            HexOfWorld* some = cells.empty() ? nullptr : cells[static_cast<size_t>(pick(static_cast<int>(cells.size())))].get();
            HexCoord place;
            // Of eight equal picks two lay a cell, and one each destroys, moves, hides or shows,
            // switches the layer, runs a frame or runs a physics step. Steps come only now and
            // then, so changes pile up between them and the answers must agree in those unsettled
            // states too.
            switch (pick(8)) {
                case 0:
                case 1:
                    if (freePlace(place)) cells.emplace_back(Lay(kind, place.q, place.r));
                    break;
                case 2:
                    if (some) platform::Destroy(some->gameObject());
                    break;
                case 3:
                    if (some && freePlace(place)) some->transform()->SetPosition(place.WorldPosition());
                    break;
                case 4:
                    if (some) some->gameObject()->SetActive(!some->gameObject()->activeSelf());
                    break;
                case 5:
                    if (some)
                        some->gameObject()->SetLayer(some->gameObject()->layer() == board::BoardLayers::kCellOfWorld
                                                         ? board::BoardLayers::kHexPreview
                                                         : board::BoardLayers::kCellOfWorld);
                    break;
                case 6: driver.Frame(); break;
                default: driver.PhysicsSteps(1); break;
            }
            const HexCellIndex& index = HexCellIndex::Get();
            // Looks one place beyond the area where cells are laid, q and r from -5 to 5, so the
            // empty rim is compared as well.
            for (int q = -kRadius - 1; q <= kRadius + 1; ++q)
                for (int r = -kRadius - 1; r <= kRadius + 1; ++r)
                    ASSERT_EQ(index.CellAt(HexCoord(q, r)), QueriedCellAt(HexCoord(q, r)))
                        << "change " << change << " at " << q << "," << r;
            for (const auto& c : cells) {
                if (!c) continue;
                // A refresh keeps a table only where nothing round the cell changed: it must still
                // be the one the queries give.
                c->UpdateNeightbours();
                for (Side side : board::kAllSides) {
                    ASSERT_EQ(index.NeighbourOf(*c, side), QueriedNeighbour(*c, side))
                        << "change " << change << " " << board::SideName(side);
                    // A missing entry and an entry whose cell is gone both count as no neighbour.
                    const auto* held = c->neightbours.find(side);
                    ASSERT_EQ(held ? held->get() : nullptr, QueriedNeighbour(*c, side))
                        << "refreshed table, change " << change << " " << board::SideName(side);
                    ++checked;
                }
                HexCoord held;
                // PlaceOf is false for a cell the index does not hold at the moment, such as one
                // not stepped yet. For a held cell, place and cell must lead back to each other.
                if (index.PlaceOf(c.get(), held)) {
                    EXPECT_EQ(index.CellAt(held), c.get());
                }
            }
        }
        // Guards against a run that compares next to nothing because the board stayed empty. Each
        // live cell adds 6 per change, so 167 cell visits over the 300 changes are enough.
        EXPECT_GT(checked, 1000u);
        for (const auto& c : cells)
            if (c) platform::Destroy(c->gameObject());
        driver.Frame();
        EXPECT_EQ(HexCellIndex::Get().size(), 0u) << "every destroyed cell leaves the index";
    }
}

TEST_F(HexCellIndexTest, ForgetsEverythingWithThePhysicsWorldAndTakesTheCellsBackAtTheNextStep) {
    HexOfWorld* cell = Lay(UniformTile("grass", SideType::Nothing), 2, -1);
    driver.PhysicsSteps(1);
    ASSERT_EQ(HexCellIndex::Get().CellAt(HexCoord(2, -1)), cell);
    platform::PhysicsWorld::Get().Reset();
    // The cell object still stands on the board; only the world's knowledge of it is gone, and the
    // index must not answer from older data.
    EXPECT_EQ(HexCellIndex::Get().CellAt(HexCoord(2, -1)), nullptr);
    driver.PhysicsSteps(1);
    // Nobody laid the cell again: the step alone brings it back, and the size below shows it was
    // entered once.
    EXPECT_EQ(HexCellIndex::Get().CellAt(HexCoord(2, -1)), cell);
    EXPECT_EQ(HexCellIndex::Get().size(), 1u);
}

TEST_F(HexCellIndexTest, KnowsTheCentreOfARingOfSixNeighbourPlacesInAnyOrder) {
    using Ring = std::array<HexCoord, board::kSideCount>;
    const HexCoord centre(3, -7);
    Ring ring;
    // Around (3,-7) this gives, among others, TopLeft (2,-6), Left (2,-7) and Right (4,-7). The
    // six q add up to 18 and the six r to -42, so their mean is the centre.
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = centre.Neighbour(board::kAllSides[i]);
    Ring turned = ring;
    std::rotate(turned.begin(), turned.begin() + 2, turned.end());
    Ring doubled = ring;
    // Only five different places remain, so this is no ring although each place does touch the
    // centre.
    doubled[5] = doubled[0];
    // The mean of these is the centre, yet one place is two steps out.
    Ring skewed = ring;
    // TopLeft becomes (1,-6) and Right becomes (5,-7). The shifts cancel out in the mean, so a
    // test of the mean alone would wrongly accept this.
    skewed[0] = {skewed[0].q - 1, skewed[0].r};  // TopLeft, pushed one further left
    skewed[3] = {skewed[3].q + 1, skewed[3].r};  // Right, pushed one further right
    Ring shifted;
    for (size_t i = 0; i < ring.size(); ++i) shifted[i] = {ring[i].q + 1, ring[i].r};
    struct Case {
        const char* name;
        Ring places;
        bool isRing;
        HexCoord centre;
    };
    for (const Case& c : {Case{"in side order", ring, true, centre}, Case{"turned", turned, true, centre},
                          Case{"shifted", shifted, true, HexCoord(centre.q + 1, centre.r)},
                          Case{"one place twice", doubled, false, {}}, Case{"one place out", skewed, false, {}}}) {
        // Starts far from every expected centre, so a call that returns true without writing the
        // result fails the comparison below.
        HexCoord found(99, 99);
        EXPECT_EQ(HexCellIndex::CentreOf(c.places, found), c.isRing) << c.name;
        if (c.isRing) {
            EXPECT_EQ(found, c.centre) << c.name;
        }
    }
}

}  // namespace
}  // namespace hexmoor::test
