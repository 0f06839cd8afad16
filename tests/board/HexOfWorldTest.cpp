/*
 * Exercises a board cell through its life: finding neighbours, spawning beyond a side, the rule
 * for which sides may touch, the zones that offer free places, turning, and the parts a cell makes
 * on demand such as labels, quest badge, frame and weather effect. Most tests lay cells by grid
 * place, let the board settle and then act, because neighbours are found through physics and a new
 * cell is not seen before a step. Drag and mode changes reach cells through shared static events.
 * Turns run over time, so tests advance the driver before they turn again or look at the model.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/BoardLayers.h"
#include "board/Border.h"
#include "board/BuildingCellDetection.h"
#include "board/HexCoord.h"
#include "board/HexModel.h"
#include "board/HexZoneToBuild.h"
#include "board/ShownPlaceZones.h"
#include "board/SideHelper.h"
#include "board/UIDragAndDropZone.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/HexPrismCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "screens/Tutorial.h"

namespace hexmoor::test {
namespace {

using board::CellOfWorldData;
using board::HexCoord;
using board::HexOfWorld;
using board::HexZoneToBuild;
using board::Side;
using platform::Log;
using platform::LogLevel;
using platform::Vector3;
using SideType = board::HexSideData::SideType;

// Small readers for the state a cell keeps per side, so the tests need not tell a missing entry
// from an empty one.
class HexOfWorldTest : public BoardFixture {
protected:
    // A zone counts as shown only if its entry exists, its object is alive and it is switched on.
    // Zones are made on first use, so a missing entry simply means not shown.
    bool ZoneShown(HexOfWorld* cell, Side side) {
        const auto* zone = cell->emptyCells.find(side);
        return zone && *zone && (*zone)->gameObject()->activeSelf();
    }
    int ShownZones(HexOfWorld* cell) {
        int n = 0;
        for (Side s : board::kAllSides) n += ZoneShown(cell, s) ? 1 : 0;
        return n;
    }
    // Gives what the cell's table holds right now without refreshing it. Tests rely on that to see
    // whether the cell refreshed the table by itself.
    HexOfWorld* Neighbour(HexOfWorld* cell, Side side) {
        auto* entry = cell->neightbours.find(side);
        return entry ? entry->get() : nullptr;
    }
    // Returns the side's shared kind object, so comparing two results compares identity and not
    // just equal content.
    const board::HexSideData* Shown(HexOfWorld* cell, Side side) { return cell->data->GetSideData(side); }
};

// --- neighbourhood and spawning ----------------------------------------------------------------

TEST_F(HexOfWorldTest, SpawnsBeyondEverySideAtTheNeighbouringCentre) {
    // Expected centres for a cell at the origin. Neighbours lie one unit away, so the slanted
    // sides are at half a unit in x and √3/2, about 0.866, in z.
    struct Case {
        Side side;
        Vector3 expected;
    };
    const Case cases[] = {
        {Side::Right, {1, 0, 0}},           {Side::Left, {-1, 0, 0}},
        {Side::TopRight, {0.5f, 0, 0.866f}}, {Side::TopLeft, {-0.5f, 0, 0.866f}},
        {Side::BottomRight, {0.5f, 0, -0.866f}}, {Side::BottomLeft, {-0.5f, 0, -0.866f}},
    };
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* start = Lay(kind, 0, 0);
    // The start cell must be in physics before the loop, or the spawned cells could not find it.
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(board::SideName(c.side)));
        HexOfWorld* spawned = start->SpawnCellOfWorld(c.side, platform::kIdentityRotation);
        ASSERT_NE(spawned, nullptr);
        const Vector3 p = spawned->transform()->position();
        // The tolerance covers the expected 0.866, which is rounded from 0.8660254.
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f);
        // The new cell finds the settled start cell at once, opposite the side it was spawned on.
        EXPECT_EQ(Neighbour(spawned, board::SideHelper::GetAdjacedSide(c.side)), start);
    }
}

// Shows the delay between laying a cell and finding it: until a physics step has run, both the
// neighbour table and the question whether a place is free still answer as if the new cell were
// not there.
TEST_F(HexOfWorldTest, NewCellsAreFoundOnlyAfterThePhysicsStep) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* start = Lay(kind, 0, 0);
    Settle();
    HexOfWorld* right = start->SpawnCellOfWorld(Side::Right, platform::kIdentityRotation);
    ASSERT_NE(right, nullptr);
    // The spawn refreshed the parent, but the new collider is not in the queries yet.
    EXPECT_EQ(Neighbour(start, Side::Right), nullptr);
    // Free here means that physics sees nobody, not that nobody was put there. A second spawn on
    // this side before the step would not be stopped by this answer.
    EXPECT_TRUE(start->isPlaceFreeFromWorldCell(Side::Right));
    driver.PhysicsSteps(1);
    EXPECT_FALSE(start->isPlaceFreeFromWorldCell(Side::Right));
    // The answer on the free place was current straight after the step; the table is refreshed
    // explicitly before it is read.
    start->UpdateNeightbours();
    EXPECT_EQ(Neighbour(start, Side::Right), right);
    // The table has an entry for every side, also for the five without a neighbour, so its size
    // says nothing about how many neighbours there are.
    EXPECT_EQ(start->neightbours.size(), 6u);
    EXPECT_TRUE(start->isHexNeightbourOfHex(right));
    EXPECT_TRUE(start->isHasFreeSide());
}

// A refresh keeps its answers while nothing near it changed in physics; each way the neighbourhood
// can change still reaches it, at the step that shows the change.
TEST_F(HexOfWorldTest, NeighbourRefreshFollowsEveryChangeAroundTheCell) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* centre = Lay(kind, 0, 0);
    HexOfWorld* far = Lay(kind, 6, 0);
    Settle();
    // Refreshes and then reads one side, so that each check below sees what a refresh at that very
    // moment gives.
    auto refreshed = [&](Side side) {
        centre->UpdateNeightbours();
        return Neighbour(centre, side);
    };
    // Far away changes, by the hundred (place zones shown and hidden), do not disturb it.
    for (int i = 0; i < 3; ++i) {
        // The far cell at (6,0) has no place in common with those round (0,0), so its changes must
        // leave the centre's answer as it was.
        far->turnOnAllPlaceZones();
        driver.PhysicsSteps(1);
        far->turnOffAllPlaceZones();
        driver.PhysicsSteps(1);
    }
    EXPECT_EQ(refreshed(Side::Left), nullptr);

    HexOfWorld* left = Lay(kind, -1, 0);
    EXPECT_EQ(refreshed(Side::Left), nullptr) << "not in physics before the step";
    driver.PhysicsSteps(1);
    EXPECT_EQ(refreshed(Side::Left), left);
    platform::Destroy(left->gameObject());
    driver.Frame();
    // No explicit physics step is needed after a destroy: one frame is enough for the refresh to
    // see the place empty, while a laid cell needs the step.
    EXPECT_EQ(refreshed(Side::Left), nullptr);
    HexOfWorld* again = Lay(kind, -1, 0);
    driver.PhysicsSteps(1);
    EXPECT_EQ(refreshed(Side::Left), again);
    // The neighbour moved away, then the cell itself moved next to the far one.
    again->transform()->SetPosition(board::HexCoord(-3, 0).WorldPosition());
    driver.PhysicsSteps(1);
    EXPECT_EQ(refreshed(Side::Left), nullptr);
    // From (5,0) the place beyond Right is (6,0), where the far cell has stood in physics all
    // along. So no step is needed: the refresh has to notice that the cell itself has moved
    // instead of keeping its old answer.
    centre->transform()->SetPosition(board::HexCoord(5, 0).WorldPosition());
    EXPECT_EQ(refreshed(Side::Right), far) << "its own places moved: asked again at once";
}

TEST_F(HexOfWorldTest, SpawnOntoATakenPlaceReturnsNoneAndHidesThatZone) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* start = Lay(kind, 0, 0);
    HexOfWorld* right = Lay(kind, 1, 0);
    Settle();
    // Shows another zone first, which proves that zones of this cell can show at all and gives the
    // check on Right its meaning.
    start->changePlaceZoneState(Side::Left, true);
    EXPECT_TRUE(ZoneShown(start, Side::Left));
    // A null result is the normal answer for a taken place, so callers have to check it before
    // they use the new cell.
    EXPECT_EQ(start->SpawnCellOfWorld(Side::Right, platform::kIdentityRotation), nullptr);
    EXPECT_FALSE(ZoneShown(start, Side::Right));
    EXPECT_EQ(Neighbour(start, Side::Right), right);
    EXPECT_EQ(laid.size(), 2u);
}

TEST_F(HexOfWorldTest, ADestroyedNeighbourCountsAsNone) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* start = Lay(kind, 0, 0);
    HexOfWorld* right = Lay(kind, 1, 0);
    Settle();
    platform::Destroy(right->gameObject());
    driver.Frame();
    // Read without a refresh: the table holds references that turn empty when their object is
    // destroyed, so no stale pointer comes out.
    EXPECT_EQ(Neighbour(start, Side::Right), nullptr);
    driver.PhysicsSteps(1);
    start->UpdateNeightbours();
    EXPECT_EQ(Neighbour(start, Side::Right), nullptr);
    EXPECT_TRUE(start->isPlaceFreeFromWorldCell(Side::Right));
}

// Checks how a laid cell is put together and how its zones come about: PlaceZone makes a side's
// zone on the first call, hidden and on its own layer, and returns the same one from then on.
TEST_F(HexOfWorldTest, CellTemplateSeparatesCellsFromTheirZones) {
    HexOfWorld* cell = Lay(UniformTile("grass", SideType::Nothing), 2, 1);
    EXPECT_EQ(cell->gameObject()->layer(), board::BoardLayers::kCellOfWorld);
    EXPECT_EQ(cell->cellOfWorldMask, board::BoardLayers::kCellOfWorldMask);
    EXPECT_NE(cell->GetComponent<platform::HexPrismCollider>(), nullptr);
    for (Side side : board::kAllSides) {
        SCOPED_TRACE(std::string(board::SideName(side)));
        EXPECT_FALSE(cell->emptyCells.find(side) && *cell->emptyCells.find(side)) << "made when first shown";
        HexZoneToBuild* zone = cell->PlaceZone(side);
        ASSERT_NE(zone, nullptr);
        EXPECT_EQ(cell->PlaceZone(side), zone);
        EXPECT_EQ(zone->parentCell.get(), cell);
        EXPECT_EQ(zone->side, side);
        EXPECT_EQ(zone->go(), zone->gameObject());
        // A zone lies exactly where a neighbouring cell would lie. Its separate layer keeps it out
        // of queries made with cellOfWorldMask, which would otherwise take an offered place for an
        // occupied one.
        EXPECT_EQ(zone->gameObject()->layer(), board::BoardLayers::kPlaceZone);
        // Making a zone does not show it; showing is a separate step that first has to check
        // whether the place is free.
        EXPECT_FALSE(zone->gameObject()->activeSelf());
        const Vector3 expected = At(2, 1) + board::HexCoord::NeighbourOffset(side);
        // The offset is added to the cell's own position, here (2,1), so zone and spawn point
        // agree on the same centre.
        EXPECT_LT(glm::distance(zone->transform()->position(), expected), 1e-4f);
        EXPECT_LT(glm::distance(cell->SpawnPointPosition(side), expected), 1e-4f);
    }
    EXPECT_EQ(cell->go(), cell->gameObject());
    // The layer is known both by name and by number, and the two must stay in step.
    EXPECT_EQ(platform::LayerMask::NameToLayer("CellOfWorld"), board::BoardLayers::kCellOfWorld);
}

// --- connection rule -----------------------------------------------------------------------------

struct ConnectionCase {
    // One row of the rule for two touching sides. Each side may list the kinds it accepts; an
    // empty list accepts everything, a filled one must hold the kind the other side shows. Both
    // lists have to be satisfied for the sides to fit.
    const char* name;
    SideType own;                        // what the tile shows on its Right side
    std::initializer_list<SideType> ownAccepts;
    SideType facing;                     // what the neighbour beyond Right shows on its Left side
    std::initializer_list<SideType> facingAccepts;
    bool fits;
};

TEST_F(HexOfWorldTest, ConnectionRuleTable) {
    // In the row where Road accepts River and faces a River that accepts only River, the tile's
    // own list is satisfied but the neighbour's is not, so the result is false. This shows that a
    // tile's list says what it accepts, not what it shows.
    const ConnectionCase cases[] = {
        {"no connectors on either side", SideType::Road, {}, SideType::River, {}, true},
        {"own list holds the facing kind", SideType::Road, {SideType::River}, SideType::River, {}, true},
        {"own list lacks the facing kind", SideType::Road, {SideType::Road}, SideType::River, {}, false},
        {"facing list holds the own kind", SideType::Road, {}, SideType::River, {SideType::Road}, true},
        {"facing list lacks the own kind", SideType::Road, {}, SideType::River, {SideType::River}, false},
        {"both lists satisfied", SideType::River, {SideType::River}, SideType::River, {SideType::River}, true},
        {"neighbour demands River, tile shows Road though it accepts River", SideType::Road, {SideType::River},
         SideType::River, {SideType::River}, false},
        {"own list satisfied, facing list not", SideType::Field, {SideType::Lake}, SideType::Lake,
         {SideType::River}, false},
    };
    int row = 0;
    for (const ConnectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cells stand at (4,0), (8,0) and so on, each with its partner one place to the right. The
        // partner of one case is three steps from the cell of the next, so cases do not touch.
        row += 4;  // each case on its own stretch of board
        // Sides are given in the order TopLeft, TopRight, Left, Right, BottomLeft, BottomRight.
        // The fourth entry is therefore Right, and the third entry of the facing tile is Left, the
        // two sides that meet.
        auto* own = TileKind("own", {SideType::Forest, SideType::Forest, SideType::Forest, {c.own, c.ownAccepts},
                                     SideType::Forest, SideType::Forest});
        auto* facing = TileKind("facing", {SideType::Forest, SideType::Forest, {c.facing, c.facingAccepts},
                                           SideType::Forest, SideType::Forest, SideType::Forest});
        HexOfWorld* cell = Lay(own, row, 0);
        Lay(facing, row + 1, 0);
        Settle();
        // Without an argument the cell's present record is checked; with one, a candidate record
        // is checked against the same neighbours. Given the same tile, both must agree.
        EXPECT_EQ(cell->isAllConnectionsOkayWithNeightbours(), c.fits);
        EXPECT_EQ(cell->isAllConnectionsOkayWithNeightbours(own->data), c.fits);
    }
}

// A side with nobody beyond it is not checked, so even a tile that accepts only river on all sides
// fits on a lone cell.
TEST_F(HexOfWorldTest, ACellWithoutNeighboursAcceptsAnyTile) {
    auto* picky = UniformTile("picky", {SideType::River, {SideType::River}});
    HexOfWorld* cell = Lay(UniformTile("grass", SideType::Nothing), 0, 0);
    Settle();
    EXPECT_TRUE(cell->isAllConnectionsOkayWithNeightbours(picky->data));
}

TEST_F(HexOfWorldTest, EverySideTouchingANeighbourIsChecked) {
    // A river tile accepting only river, ringed by neighbours; one road neighbour spoils it.
    auto* river = UniformTile("river", {SideType::River, {SideType::River}});
    auto* road = UniformTile("road", SideType::Road);
    HexOfWorld* cell = Lay(river, 0, 0);
    // These three lie beyond Right, TopRight and TopLeft. The other sides stay open and cannot
    // spoil the result.
    Lay(river, 1, 0);
    Lay(river, 0, 1);
    Lay(river, -1, 1);
    Settle();
    EXPECT_TRUE(cell->isAllConnectionsOkayWithNeightbours());
    Lay(road, 0, -1);  // beyond BottomLeft
    Settle();
    EXPECT_EQ(Neighbour(cell, Side::BottomLeft), CellAt(0, -1));
    // Three fitting sides do not make up for one that fails: the river's list lacks Road.
    EXPECT_FALSE(cell->isAllConnectionsOkayWithNeightbours());
    // Road has no list of its own and would accept anything, but the river neighbours accept only
    // river. The candidate fails because of their lists.
    EXPECT_TRUE(cell->isAllConnectionsOkayWithNeightbours(road->data) == false);
}

// --- place zones ---------------------------------------------------------------------------------

TEST_F(HexOfWorldTest, ZonesShowOnlyOnFreePlaces) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* cell = Lay(kind, 0, 0);
    Lay(kind, 1, 0);
    Lay(kind, -1, 0);
    Settle();
    cell->turnOnAllPlaceZones();
    // Six sides less the two with a neighbour leaves four.
    EXPECT_EQ(ShownZones(cell), 4);
    EXPECT_FALSE(ZoneShown(cell, Side::Right));
    EXPECT_FALSE(ZoneShown(cell, Side::Left));
    cell->turnOffAllPlaceZones();
    EXPECT_EQ(ShownZones(cell), 0);
}

TEST_F(HexOfWorldTest, BorderHidesZonesOutsideItAndKeepsThoseOnItsEdge) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* cell = Lay(kind, 0, 0);
    Settle();
    // The box spans x from -1 to 0.5 and z from -0.866 to 5: Right (x=1) lies outside, Left
    // (x=-1) and BottomRight (0.5, -0.866) lie exactly on its edges.
    auto* borderObject = platform::GameObject::Create("Border");
    auto* border = borderObject->AddComponent<board::Border>();
    auto* a = platform::GameObject::Create("TopLeft");
    a->transform()->SetPosition({-1.0f, 0.0f, 5.0f});
    auto* b = platform::GameObject::Create("BottomRight");
    // The z is written to float precision to land exactly on the lower places. With -0.866 the
    // edge would run just above them, and BottomRight at z -0.8660254 would no longer lie on it.
    b->transform()->SetPosition({0.5f, 0.0f, -0.8660254f});
    border->topLeftPos = a;
    border->bottomRightPos = b;
    cell->turnOnAllPlaceZones();
    EXPECT_FALSE(ZoneShown(cell, Side::Right));
    EXPECT_TRUE(ZoneShown(cell, Side::Left));
    EXPECT_TRUE(ZoneShown(cell, Side::BottomRight));
    EXPECT_TRUE(ZoneShown(cell, Side::TopLeft));
    // Everything but Right: the limit includes its edges, so Left, TopRight, BottomRight and
    // BottomLeft count as inside along with TopLeft.
    EXPECT_EQ(ShownZones(cell), 5);
    // Without a border there is no limit.
    platform::Engine::Get().DestroyImmediate(borderObject);
    cell->turnOnAllPlaceZones();
    EXPECT_EQ(ShownZones(cell), 6);
}

// The cell named by lastCreatedCell is still being placed, so it must not offer places to build
// on. It does take up its own place, though.
TEST_F(HexOfWorldTest, TheUnconfirmedTileNeverShowsItsOwnZones) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* start = Lay(kind, 0, 0);
    HexOfWorld* ghost = Lay(kind, 1, 0);
    Settle();
    board::BuildingCellDetection::lastCreatedCell = ghost;
    board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);
    EXPECT_EQ(ShownZones(ghost), 0);
    // The place beyond Right is taken by the unconfirmed tile, which leaves five.
    EXPECT_EQ(ShownZones(start), 5);
}

// Follows the zones through the events that show and hide them. The flag tells whether the pointer
// is pressed: leaving the drag area with it pressed shows the zones, entering the area hides them,
// and moving the tile to another place shows them again.
TEST_F(HexOfWorldTest, ZonesFollowTheDragAndTheMode) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* cell = Lay(kind, 0, 0);
    Settle();
    board::GameMode* mode = Mode();

    board::UIDragAndDropZone::OnPointerExitZone.Invoke(false);  // not pressed: nothing
    EXPECT_EQ(ShownZones(cell), 0);
    board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);
    EXPECT_EQ(ShownZones(cell), 6);
    board::UIDragAndDropZone::OnPointerEnterZone.Invoke(true);
    EXPECT_EQ(ShownZones(cell), 0);
    board::BuildingCellDetection::OnHexMoveOtherPlace.Invoke(true);
    EXPECT_EQ(ShownZones(cell), 6);

    using Mode = board::GameMode::Mode;
    // The second value says whether the mode hides the zones. Starting a drag and the two bonus
    // modes leave them as they are; the other three hide them.
    const std::pair<Mode, bool> hides[] = {{Mode::DrugAndDropStart, false}, {Mode::BonusAction, false},
                                           {Mode::BonusOverlaySelectHex, false}, {Mode::EditCell, true},
                                           {Mode::DrugAndDropRelesed, true}, {Mode::CameraControl, true}};
    for (auto [m, hidden] : hides) {
        SCOPED_TRACE(board::GameMode::ModeName(m));
        // Shown afresh before each mode, so that the result depends on this mode and not on what
        // an earlier row left behind.
        cell->turnOnAllPlaceZones();
        mode->setCurrentMode(m);
        EXPECT_EQ(ShownZones(cell), hidden ? 0 : 6);
    }
}

// A cell closed in on every side shows no zone and later drag starts pass it by; once a neighbour
// goes, the place it leaves is offered again.
TEST_F(HexOfWorldTest, ACellClosedInShowsNoZoneUntilANeighbourGoes) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* centre = Lay(kind, 0, 0);
    board::SideMap<HexOfWorld*> around;
    for (Side side : board::kAllSides) {
        // Lays a cell on each of the six places round (0,0), which leaves the centre without a
        // free side.
        const board::HexCoord at = board::HexCoord(0, 0).Neighbour(side);
        around.Set(side, Lay(kind, at.q, at.r));
    }
    Settle();
    board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);
    EXPECT_EQ(ShownZones(centre), 0);
    EXPECT_TRUE(centre->isClosedIn());
    // The cell at (1,0) touches the centre and two others of the ring, at (0,1) and (1,-1). Its
    // remaining places (2,0), (1,1) and (2,-1) are free.
    EXPECT_EQ(ShownZones(*around.find(Side::Right)), 3) << "the ring's outer places are offered";
    board::UIDragAndDropZone::OnPointerEnterZone.Invoke(true);
    // Counts over the whole board, not just one cell, so this also shows that none of the ring's
    // zones stayed on.
    EXPECT_EQ(board::ShownPlaceZones::count(), 0u);

    platform::Destroy((*around.find(Side::Right))->gameObject());
    driver.Frame();
    Settle();
    // Being closed in is not remembered for good. If it were, drag starts would go on passing the
    // centre by and the place left empty would never be offered.
    EXPECT_FALSE(centre->isClosedIn());
    board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);
    EXPECT_EQ(ShownZones(centre), 1);
    EXPECT_TRUE(ZoneShown(centre, Side::Right));
}

TEST_F(HexOfWorldTest, DestroyedCellsStopListening) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    // Other listeners may exist before the first cell is laid, so the end of the test compares
    // with these counts and not with zero.
    const size_t before = board::UIDragAndDropZone::OnPointerExitZone.Count();
    const size_t modeBefore = board::GameMode::OnChangeMode.Count();
    // Three places apart, none of the cells takes a place next to another, so each can show all
    // six zones.
    HexOfWorld* first = Lay(kind, 0, 0);
    HexOfWorld* second = Lay(kind, 3, 0);
    HexOfWorld* third = Lay(kind, 6, 0);
    Settle();
    platform::Destroy(first->gameObject());
    driver.Frame();
    board::UIDragAndDropZone::OnPointerExitZone.Invoke(true);  // must not reach the dead cell
    EXPECT_EQ(ShownZones(second), 6);
    EXPECT_EQ(ShownZones(third), 6);
    // The second goes with its zones shown: a mode change then hides the third's alone.
    platform::Destroy(second->gameObject());
    driver.Frame();
    Mode()->setCurrentMode(board::GameMode::Mode::CameraControl);
    EXPECT_EQ(ShownZones(third), 0);
    // The zones of the second cell left the count when the cell was destroyed; otherwise six dead
    // entries would remain here.
    EXPECT_EQ(board::ShownPlaceZones::count(), 0u);
    platform::Destroy(third->gameObject());
    driver.Frame();
    // With no cell left nothing of the board listens any more.
    EXPECT_EQ(board::UIDragAndDropZone::OnPointerExitZone.Count(), before);
    EXPECT_EQ(board::GameMode::OnChangeMode.Count(), modeBefore);
}

// --- turning -------------------------------------------------------------------------------------

TEST_F(HexOfWorldTest, TurnAngleWrapsBothWays) {
    auto* kind = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                    SideType::City, SideType::Lake});
    // The last argument is the angle the tile is laid with. Starting at 300 makes the very first
    // left turn cross the full circle: 300 + 60 = 360, kept as 0.
    HexOfWorld* cell = Lay(kind, 0, 0, 300);
    EXPECT_EQ(cell->currentDataAngle(), 300);
    cell->RotateLeft();
    EXPECT_EQ(cell->currentDataAngle(), 0);
    EXPECT_EQ(cell->data->currentAngle, 0);
    // A turn runs for 0.2 s and a second one started meanwhile is dropped, so the test waits it
    // out. Without the wait RotateRight would do nothing.
    driver.Seconds(0.5);
    // The other way round, 0 - 60 is kept as 300 and not as -60, so the angle stays within 0 to
    // 300.
    cell->RotateRight();
    EXPECT_EQ(cell->currentDataAngle(), 300);
    driver.Seconds(0.5);
    cell->SetAngle360();
    EXPECT_EQ(cell->currentDataAngle(), 0);
}

TEST_F(HexOfWorldTest, SetAngleGivesTheStoredTileTurnedLeft) {
    auto* kind = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                    SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(kind, 0, 0);
    // The setters turn the stored tile in startData, so it is set to the same kind the expected
    // records are made from.
    cell->startData = kind;
    using Setter = void (HexOfWorld::*)();
    // SetAngle360 stands for the full circle and ends at angle 0, the same as an unturned tile.
    const std::pair<Setter, int> setters[] = {{&HexOfWorld::SetAngle60, 60},   {&HexOfWorld::SetAngle120, 120},
                                              {&HexOfWorld::SetAngle180, 180}, {&HexOfWorld::SetAngle240, 240},
                                              {&HexOfWorld::SetAngle300, 300}, {&HexOfWorld::SetAngle360, 0}};
    for (auto [setter, angle] : setters) {
        SCOPED_TRACE(angle);
        (cell->*setter)();
        // Made from the unturned kind each time, which proves that the setters do not add up:
        // SetAngle120 right after SetAngle60 gives 120, not 180.
        auto expected = board::CellOfWorldData::CopyWithAngle(kind->data, angle);
        EXPECT_EQ(cell->currentDataAngle(), angle);
        for (Side s : board::kAllSides) EXPECT_EQ(Shown(cell, s), expected->GetSideData(s));
    }
    // A left turn moves TopLeft's kind to TopRight.
    cell->SetAngle360();
    // One left turn moves every side a step clockwise seen from above. Road goes from TopLeft to
    // TopRight, and TopLeft takes the Forest that was on Left.
    cell->SetAngle60();
    EXPECT_EQ(Shown(cell, Side::TopRight)->type, SideType::Road);
    EXPECT_EQ(Shown(cell, Side::TopLeft)->type, SideType::Forest);  // from Left
}

TEST_F(HexOfWorldTest, ATurnDuringATurnIsDropped) {
    auto* kind = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                    SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(kind, 0, 0);
    Settle();
    int finished = 0;
    // Counts finished turns. Calls that are dropped must not report an end either, so one is
    // expected in total.
    cell->OnFinishRotation.Subscribe([&](platform::Quaternion) { ++finished; });
    cell->RotateLeft();
    // A few frames in, well before the 0.2 s are over, so the next two calls fall into a running
    // turn.
    driver.Frames(3);
    EXPECT_TRUE(cell->isRotating);
    cell->RotateLeft();
    cell->RotateRight();
    // The record takes its new angle when the turn starts, not when the model arrives. The dropped
    // calls leave it at 60; they are not queued for later.
    EXPECT_EQ(cell->currentDataAngle(), 60);
    driver.Seconds(0.5);
    EXPECT_FALSE(cell->isRotating);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown(cell, Side::TopRight)->type, SideType::Road);
}

TEST_F(HexOfWorldTest, TurnWaitRefreshesNeighboursAfterThePhysicsStepThenReports) {
    auto* kind = UniformTile("grass", SideType::Nothing);
    HexOfWorld* cell = Lay(kind, 0, 0);
    Settle();
    // Laid after settling on purpose: the cell can learn of this neighbour only from a refresh
    // made by the turn itself.
    Lay(kind, 1, 0);  // not yet in cell's map
    bool sawNeighbour = false;
    // Looks at the table from inside the event, since the order is what matters: listeners must
    // already find fresh neighbours when the turn is reported.
    cell->OnFinishRotation.Subscribe([&](platform::Quaternion) { sawNeighbour = Neighbour(cell, Side::Right) != nullptr; });
    cell->RotateLeft();
    driver.Until([&] { return !cell->isRotating; });
    // isRotating falls before the neighbours are refreshed. Code that needs both the end of the
    // turn and current neighbours has to wait for OnFinishRotation, not for the flag.
    EXPECT_EQ(Neighbour(cell, Side::Right), nullptr);
    driver.Until([&] { return sawNeighbour; }, 10);
    EXPECT_TRUE(sawNeighbour);
}

TEST_F(HexOfWorldTest, ALeftTurnOnTheFirstTutorialScreensCuesThePlaceButton) {
    HexOfWorld* cell = Lay(UniformTile("grass", SideType::Nothing), 0, 0);
    int cues = 0;
    auto token = HexOfWorld::EnableButtonInTutorialEvent.Subscribe([&] { ++cues; });
    screens::Tutorial* tutorial = screens::Tutorial::Instance();
    struct Case {
        bool running;
        int screen;
        bool left;
        int cues;
    };
    // Columns are tutorial running, screen, left turn and expected cues. Only the second row meets
    // all conditions; the others fail through a tutorial that is off, a later screen and a right
    // turn.
    const Case cases[] = {{false, 0, true, 0}, {true, 1, true, 1}, {true, 2, true, 0}, {true, 0, false, 0}};
    for (const Case& c : cases) {
        tutorial->isTutorial = c.running;
        tutorial->currentScreen = c.screen;
        // Cleared for each row, so a cue from the row before cannot count again.
        cues = 0;
        if (c.left) cell->RotateLeft();
        else cell->RotateRight();
        // Lets the turn end; otherwise the next row's turn would be dropped and give no cue for
        // the wrong reason.
        driver.Seconds(0.5);
        EXPECT_EQ(cues, c.cues) << c.running << " " << c.screen << " " << c.left;
    }
    // The event is static and outlives the test, while the listener refers to the local counter.
    // It has to go before the counter does.
    HexOfWorld::EnableButtonInTutorialEvent.Unsubscribe(token);
}

// A record that arrives already turned by 120 and is then turned by one step must equal the
// unturned tile turned by 180 in one go. Angle and sides would drift apart if the turn counted
// from zero or moved the sides from their unturned order.
TEST_F(HexOfWorldTest, TurningATakenRecordKeepsAngleAndSidesInStep) {
    auto* kind = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                    SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(kind, 0, 0);
    cell->UpdateData(board::CellOfWorldData::CopyWithAngle(kind->data, 120));
    EXPECT_EQ(cell->currentDataAngle(), 120);
    cell->RotateLeftNewHexInFreeGame(1);
    auto expected = board::CellOfWorldData::CopyWithAngle(kind->data, 180);
    EXPECT_EQ(cell->data->currentAngle, 180);
    for (Side s : board::kAllSides) EXPECT_EQ(Shown(cell, s), expected->GetSideData(s));
}

// --- records and model -----------------------------------------------------------------------------

TEST_F(HexOfWorldTest, RecordsArePrivateCopiesCarryingTheCell) {
    auto* kind = UniformTile("grass", SideType::Forest);
    HexOfWorld* cell = Lay(kind, 0, 0);
    auto given = kind->data.Copy();
    cell->UpdateData(given);
    // Compares the pointers: the record is taken by copy, even when the caller hands over one
    // nobody else uses.
    EXPECT_NE(cell->data, given);
    EXPECT_EQ(cell->data->gameObject.get(), cell->gameObject());
    cell->RotateLeftNewHexInFreeGame(1);
    // The turn above changed only the cell's copy; neither the given record nor the tile kind
    // moved from angle 0.
    EXPECT_EQ(given->currentAngle, 0);
    EXPECT_EQ(kind->data.currentAngle, 0);
}

TEST_F(HexOfWorldTest, ScoreBySideTypeSumsTheSidesOfThatKind) {
    auto* kind = TileKind("forests", {SideType::Forest, SideType::Forest, SideType::Road, SideType::Forest,
                                      SideType::Road, SideType::Nothing});
    HexOfWorld* cell = Lay(kind, 0, 0);
    // Each side adds the score of its kind, 1 here, so three Forest sides give 3.
    EXPECT_EQ(cell->GetScoreBySideType(SideType::Forest), 3);
    EXPECT_EQ(cell->GetScoreBySideType(SideType::Road), 2);
    EXPECT_EQ(cell->GetScoreBySideType(SideType::River), 0);
    // Scores belong to the shared kind and are read at the time of the call, so the change counts
    // at once without a new record: 2 sides times 5 is 10.
    Kind(SideType::Road)->scores = 5;
    EXPECT_EQ(cell->GetScoreBySideType(SideType::Road), 10);
    EXPECT_TRUE(cell->isContainsSide(SideType::Road));
    EXPECT_FALSE(cell->isContainsSide(SideType::Lake));
}

// What a chain search reads of a cell comes from a packed copy: it follows every change of the record.
TEST_F(HexOfWorldTest, PackedSideKindsFollowEveryTurnAndRecordTheCellTakes) {
    auto* kind = TileKind("mixed", {SideType::Road, SideType::Road, SideType::Forest, SideType::Nothing,
                                    SideType::City, SideType::Lake});
    auto* other = UniformTile("rivers", SideType::River);
    HexOfWorld* cell = Lay(kind, 0, 0);
    // Compares the kept packed copy with one packed afresh from the record, then with the cell's
    // own slower answers. It runs after each way a record can change, since a way that forgets to
    // repack would leave chain searches on old sides.
    auto expect = [&](const char* after) {
        const board::SideKinds packed(*cell->data);
        const board::SideKinds& kept = cell->sideKinds();
        for (Side s : board::kAllSides) EXPECT_EQ(kept.at(s), packed.at(s)) << after;
        // Goes through all kinds, also those the tile lacks, so that absent kinds must give false
        // and 0 in both.
        for (SideType t : board::HexSideData::AllTypes()) {
            EXPECT_EQ(kept.contains(t), cell->isContainsSide(t)) << after;
            EXPECT_EQ(kept.score(t), cell->GetScoreBySideType(t)) << after;
        }
    };
    expect("laid");
    cell->RotateLeft();
    expect("a left turn");
    // Without this wait the right turn would be dropped, and the check after it would pass without
    // testing anything.
    driver.Seconds(1.0);
    cell->RotateRight();
    expect("a right turn");
    cell->RotateLeftNewHexInFreeGame(2);
    expect("turns of a restored tile");
    cell->SetDataAngle(240, kind->data);
    expect("a stored angle");
    cell->UpdateData(other->data.Copy());
    expect("a new record");
    // Six river sides at a score of 1 each.
    EXPECT_EQ(cell->sideKinds().score(SideType::River), 6);
}

TEST_F(HexOfWorldTest, ACellKeepsItsModelAndRepaintsItsSides) {
    auto* forest = UniformTile("forest", SideType::Forest);
    auto* mixed = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                     SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(forest, 0, 0);
    // Remembered to show that a later change of record repaints this object and does not replace
    // it; others may hold on to it.
    platform::GameObject* model = cell->model();
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(cell->hexModel);
    EXPECT_EQ(cell->hexModel->SideMaterial(Side::Left)->type, SideType::Forest);
    cell->ChangeModel(mixed->data.Copy(), platform::kIdentityRotation);
    EXPECT_EQ(cell->model(), model);
    platform::MeshRenderer* renderer = cell->hexModel->meshRenderer.get();
    ASSERT_NE(renderer, nullptr);
    // One material slot for each side; the loop below reads every slot, so the count is asserted
    // first.
    ASSERT_EQ(renderer->materialCount(), 6u);
    for (Side s : board::kAllSides) {
        EXPECT_EQ(cell->hexModel->SideMaterial(s), Shown(cell, s));
        // Slot i of the drawn hexagon paints side i with the material named after the kind.
        EXPECT_EQ(renderer->MaterialForSubmesh(static_cast<size_t>(board::SideValue(s)))->name,
                  board::HexSideData::TypeName(Shown(cell, s)->type));
    }
    // The same record painted again changes nothing the renderer or the tile's decorations watch.
    const uint64_t painted = renderer->materialsVersion();
    cell->hexModel->UpdateSides(*cell->data);
    EXPECT_EQ(renderer->materialsVersion(), painted);
    // After a turn the model shows the turned record.
    cell->RotateLeft();
    driver.Seconds(0.5);
    for (Side s : board::kAllSides) EXPECT_EQ(cell->hexModel->SideMaterial(s), Shown(cell, s));
    EXPECT_EQ(cell->hexModel->SideMaterial(Side::TopRight)->type, SideType::Road);
}

// The record and the model must turn the same way. The model swings from its old painting towards
// the new one and is then repainted and set back to no rotation, so the sides on show match the
// record both during and after the turn.
TEST_F(HexOfWorldTest, TheModelTurnsTheWayItsSidesMove) {
    auto* mixed = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                     SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(mixed, 0, 0);
    platform::GameObject* model = cell->model();
    const Vector3 topLeft = board::HexCoord::NeighbourOffset(Side::TopLeft);
    const Vector3 topRight = board::HexCoord::NeighbourOffset(Side::TopRight);
    cell->RotateLeft();
    driver.Seconds(0.1);  // half of the 0.2 s turn
    // Halfway is 30 degrees, which carries TopLeft (-0.5, 0.866) to about (0, 1) in x and z. That
    // lies between the x limits -0.4 and 0.4. A turn the wrong way would head for Left, to about
    // (-0.87, 0.5), and fail.
    const Vector3 halfway = model->transform()->localRotation() * topLeft;
    EXPECT_GT(halfway.x, topLeft.x + 0.1f);  // on its way from TopLeft...
    EXPECT_LT(halfway.x, topRight.x - 0.1f);  // ...towards TopRight, clockwise seen from above
    EXPECT_GT(halfway.z, 0.8f);
    driver.Seconds(0.3);
    // At rest again, painted with the turned record.
    EXPECT_LT(platform::QuaternionAngle(model->transform()->localRotation(), platform::kIdentityRotation), 0.01f);
    // The rotation has to go back to zero once the turned record is painted; if both stayed, the
    // sides would appear turned by two steps.
    EXPECT_EQ(cell->hexModel->SideMaterial(Side::TopRight)->type, SideType::Road);
}

// Labels cost objects, so a cell makes them only when drawTextNames is on and UpdateTexts runs.
// Once made, they follow the record and are merely hidden when the flag goes off.
TEST_F(HexOfWorldTest, SideLabelsNameTheKindsAndFollowDrawTextNames) {
    auto* mixed = TileKind("mixed", {SideType::Road, SideType::River, SideType::Forest, SideType::Field,
                                     SideType::City, SideType::Lake});
    HexOfWorld* cell = Lay(mixed, 0, 0);
    EXPECT_FALSE(cell->textTitlesCanvas) << "labels nobody shows are not made";
    cell->drawTextNames = true;
    cell->UpdateTexts();
    ASSERT_TRUE(cell->textTitlesCanvas);
    EXPECT_TRUE(cell->textTitlesCanvas->activeSelf());
    EXPECT_EQ(cell->textTitles[Side::TopLeft]->text, "Road");
    EXPECT_EQ(cell->textTitles[Side::BottomRight]->text, "Lake");
    // No call to UpdateTexts follows here: taking a new record has to update labels that are on
    // show.
    cell->UpdateData(std::make_shared<CellOfWorldData>(UniformTile("forest", SideType::Forest)->data));
    EXPECT_EQ(cell->textTitles[Side::TopLeft]->text, "Forest") << "shown labels follow the record";
    cell->drawTextNames = false;
    cell->UpdateTexts();
    EXPECT_FALSE(cell->textTitlesCanvas->activeSelf());
}

TEST_F(HexOfWorldTest, SpawnPointsFollowTheCellsPlacement) {
    HexOfWorld* cell = Lay(UniformTile("forest", SideType::Forest), 2, -1);
    // Positions are rounded back to grid places before comparing, so small float errors do not
    // matter.
    const HexCoord place = HexCoord::FromWorld(cell->transform()->position());
    for (Side side : board::kAllSides) EXPECT_EQ(HexCoord::FromWorld(cell->SpawnPointPosition(side)), place.Neighbour(side));
    // Moved without a physics step or a refresh: the places round the cell depend on its transform
    // alone and must not come from values kept for the old position.
    cell->transform()->SetPosition(HexCoord(0, 0).WorldPosition());
    EXPECT_EQ(cell->NeighbourPlaces()[static_cast<size_t>(Side::TopRight)], HexCoord(0, 0).Neighbour(Side::TopRight))
        << "a moved cell finds its neighbours' places anew";
}

// --- quest state ---------------------------------------------------------------------------------

TEST_F(HexOfWorldTest, QuestLabelShowsScoreInTheColourOfItsState) {
    // Takes a cell from plain to quest and back. The cell copies the quest's data, counts its own
    // score and colours the label by comparing score and requirement; the configuration itself
    // stays untouched.
    HexOfWorld* cell = Lay(UniformTile("forest", SideType::Forest), 0, 0);
    auto* quest = platform::Engine::Get().CreateAsset<chains::QuestHexDataConfig>("quest");
    quest->questData.requireScore = 3;
    quest->questData.questIcon = "forestIcon";
    quest->questData.currentScore = 9;  // the copy starts from 0
    int raised = 0;
    auto token = HexOfWorld::UpdateHexTaskUIEvent.Subscribe([&](HexOfWorld*) { ++raised; });
    EXPECT_FALSE(cell->questBadge()) << "a cell without a quest carries no badge";
    cell->MakeQuestHex(quest);
    EXPECT_TRUE(cell->isQuestHex);
    ASSERT_TRUE(cell->questText);
    // The 9 in the configuration is not taken over; the cell starts at 0 against a requirement of
    // 3.
    EXPECT_EQ(cell->questText->text, "0/3");
    EXPECT_TRUE(cell->questBadge()->activeSelf());
    EXPECT_EQ(cell->questIcon->sprite, "forestIcon");
    struct Case {
        int score;
        const char* text;
        platform::Vector4 color;
        bool lower, correct, higher;
    };
    // Below, at and above the requirement of 3. Exactly one of the three answers is true in each
    // row, so callers can treat them as separate states.
    const Case cases[] = {{2, "2/3", HexOfWorld::kQuestLowerColor, true, false, false},
                          {3, "3/3", HexOfWorld::kQuestCorrectColor, false, true, false},
                          {4, "4/3", HexOfWorld::kQuestHigherColor, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cell->UpdateQuestScore(c.score);
        EXPECT_EQ(cell->questText->text, c.text);
        EXPECT_EQ(cell->questText->color, c.color);
        EXPECT_EQ(cell->isQuestScoreLowerThenNeed(), c.lower);
        EXPECT_EQ(cell->isQuestScoreCorrect(), c.correct);
        EXPECT_EQ(cell->isQuestScoreHigherThenNeed(), c.higher);
    }
    // One event from MakeQuestHex and one from each of the three score updates. Checked before
    // MakeNormalHex, so an event raised there would not count.
    EXPECT_EQ(raised, 4);
    // The updates went to the cell's copy. Writing through to the configuration would carry a
    // score over to other cells using the same quest.
    EXPECT_EQ(quest->questData.currentScore, 9);
    cell->MakeNormalHex();
    EXPECT_FALSE(cell->isQuestHex);
    // The badge object is kept and only switched off, while the quest data is dropped altogether.
    EXPECT_FALSE(cell->questBadge()->activeSelf());
    EXPECT_EQ(cell->questText->text, "");
    EXPECT_FALSE(cell->questData);
    // The event is shared by all cells and the listener refers to a local counter, so it must not
    // stay subscribed after the test.
    HexOfWorld::UpdateHexTaskUIEvent.Unsubscribe(token);
}

// A missing configuration is logged as an error and leaves the cell plain. No badge may be made on
// the way, as a half-made quest cell would show a label without data.
TEST_F(HexOfWorldTest, MakeQuestHexWithoutConfigurationIsRefused) {
    HexOfWorld* cell = Lay(UniformTile("forest", SideType::Forest), 0, 0);
    cell->MakeQuestHex(nullptr);
    EXPECT_TRUE(Log::Contains("questConfig == null", LogLevel::Error));
    EXPECT_FALSE(cell->isQuestHex);
    EXPECT_FALSE(cell->questBadge());
}

TEST_F(HexOfWorldTest, FrameIsMadeOnItsFirstShowOnly) {
    HexOfWorld* cell = Lay(UniformTile("grass", SideType::Nothing), 0, 0);
    cell->SetFrameShown(false);
    EXPECT_FALSE(cell->hexFrame) << "hiding a frame never shown makes none";
    cell->SetFrameShown(true);
    ASSERT_TRUE(cell->hexFrame);
    // As a child of the cell the frame moves with it, and it goes when the cell is destroyed.
    EXPECT_EQ(cell->hexFrame->transform()->parent(), cell->transform());
    EXPECT_TRUE(cell->hexFrame->activeInHierarchy());
    // Kept as a plain pointer to compare with later: hiding only switches the frame off, and
    // showing it again must bring back the same object.
    platform::GameObject* frame = cell->hexFrame.get();
    cell->SetFrameShown(false);
    EXPECT_FALSE(frame->activeSelf());
    cell->SetFrameShown(true);
    EXPECT_EQ(cell->hexFrame.get(), frame) << "one frame for life";
}

// --- weather ---------------------------------------------------------------------------------------

TEST_F(HexOfWorldTest, WeatherEffectFollowsTheStoredWeatherOnce) {
    // Two tiles that differ in the particle flag, so the table can tell a weather without an
    // effect from a tile that never has one.
    auto* weatherKind = UniformTile("meadow", SideType::Field);
    weatherKind->data.isHexWithWeatherParticleEffects = true;
    auto* plainKind = UniformTile("plain", SideType::Field);
    struct Case {
        const char* weather;
        const board::CellOfWorldDataConfig* kind;
        size_t effects;
    };
    const Case cases[] = {{"Autumn", weatherKind, 1}, {"Summer", weatherKind, 1}, {"Winter", weatherKind, 0},
                          {"", weatherKind, 0},       {"Spring", weatherKind, 0}, {"Autumn", plainKind, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weather);
        // The weather is read from the stored preference, so it must be written before the cell is
        // asked for its effect.
        platform::PlayerPrefs::SetString("CurrentWeather", c.weather);
        HexOfWorld* cell = Lay(c.kind, 0, 0);
        cell->SetWeatherParticleEffect();
        // The second call must add nothing; the child count of 1 below would otherwise be 2.
        cell->SetWeatherParticleEffect();
        // The anchor comes with the first effect: a cell without one has none.
        platform::GameObject* anchorObject = cell->spawnPointWeatherConditions.get();
        // ASSERT and not EXPECT, because the block below goes through this pointer whenever an
        // effect is expected.
        ASSERT_EQ(anchorObject != nullptr, c.effects > 0);
        if (c.effects) {
            platform::Transform* anchor = anchorObject->transform();
            ASSERT_EQ(anchor->childCount(), c.effects);
            EXPECT_EQ(anchor->position(), cell->transform()->position() + platform::Vector3(0.0f, 0.6f, 0.0f));
            auto* particles = anchor->GetChild(0)->gameObject()->GetComponent<platform::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_TRUE(particles->isPlaying());
        }
        // The flag is set only when an effect was really made, so a cell refused for its weather
        // or its tile is not marked as done.
        EXPECT_EQ(cell->isTheWeatherHasBeenCreated, c.effects > 0);
        // Removed at once, because the next row lays its cell on the same place (0,0).
        platform::Engine::Get().DestroyImmediate(cell->gameObject());
    }
}

}  // namespace
}  // namespace hexmoor::test
