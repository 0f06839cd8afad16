// Vehicles on transport chains over a board built by code: creation, growth at the route's ends,
// cuts by removal and by merge, and the names and stored routes that a resumed game reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "chains/ChainsFixture.h"
#include "chains/Overlay.h"
#include "chains/Traffic.h"
#include "chains/TrafficInView.h"
#include "persistence/SaveDataTransport.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/VehicleTemplates.h"

namespace hexmoor::test {
namespace {

using platform::PlayerPrefs;
using platform::Vector3;
using Points = std::vector<Vector3>;

class Traffic : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        chains->carPrefub = scenes::VehicleTemplates::For(SideType::Road);
        chains->boatPrefub = scenes::VehicleTemplates::For(SideType::River);
        platform::GameObject::Create("Save")->AddComponent<persistence::SaveDataTransport>();
        // A road that also turns up from its middle, and a stub that meets it from above.
        junction = TileKind("junction", {SideType::Nothing, SideType::Road, SideType::Road, SideType::Road,
                                         SideType::Nothing, SideType::Nothing});
        stub = TileKind("stub", {SideType::Nothing, SideType::Nothing, SideType::Nothing, SideType::Nothing,
                                 SideType::Road, SideType::Nothing});
    }

    // A confirmed placement as the placement controller makes it: the events, then the vehicles.
    HexOfWorld* Confirmed(const board::CellOfWorldDataConfig* kind, int q, int r) {
        HexOfWorld* cell = Place(kind, q, r);
        BuildingCellDetection::DefiningChainForTransportEvent.Invoke(cell);
        return cell;
    }
    // The remove bonus: the vehicles hear it, the chains lose the tile, the tile goes.
    void Remove(int q, int r) {
        HexOfWorld* cell = CellAt(q, r);
        ASSERT_TRUE(cell);
        chains->FindRemovingHexPositionFromWayPoint(cell);
        chains->RemoveHexFromChains(cell);
        platform::Destroy(cell->gameObject());
        driver.Seconds(0.3);
    }
    chains::Traffic* Car(size_t i) {
        if (i >= chains->cars.size() || !chains->cars[i]) return nullptr;
        return chains->cars[i]->GetComponent<chains::Traffic>();
    }
    // A main camera, made at the first look, looking down at 45 degrees at a place some tiles away.
    void Look(Vector3 at) {
        if (!eye) {
            eye = platform::GameObject::Create("Main Camera");
            eye->SetTag("MainCamera");
            eye->AddComponent<platform::Camera>()->fieldOfView = 40.0f;
        }
        eye->transform()->SetPosition(at + Vector3(0.0f, 6.0f, -6.0f));
        eye->transform()->SetEulerAngles({45.0f, 0.0f, 0.0f});
    }
    static Vector3 Point(int q, int r) { return At(q, r) + Vector3(0.0f, 0.12f, 0.0f); }
    static bool SamePlaces(const Points& a, const Points& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (glm::distance(glm::vec2(a[i].x, a[i].z), glm::vec2(b[i].x, b[i].z)) > 1e-4f) return false;
        return true;
    }
    static std::string Show(const Points& points) {
        std::string s;
        for (const Vector3& p : points) s += "(" + std::to_string(p.x) + "," + std::to_string(p.z) + ") ";
        return s;
    }

    board::CellOfWorldDataConfig* junction = nullptr;
    board::CellOfWorldDataConfig* stub = nullptr;
    platform::GameObject* eye = nullptr;
};

TEST_F(Traffic, ATwoTileRoadGetsACarThatShuttlesBetweenItsTiles) {
    Confirmed(road, 1, 0);
    EXPECT_TRUE(chains->cars.empty());
    Confirmed(road, 2, 0);
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_EQ(chains->cars[0]->name(), "1 Car");
    EXPECT_EQ(PlayerPrefs::GetInt("NumberCars"), 1);
    chains::Traffic* car = Car(0);
    EXPECT_TRUE(SamePlaces(car->wayPoints, {At(2, 0), At(1, 0)})) << Show(car->wayPoints);
    EXPECT_TRUE(SamePlaces({car->transform()->position()}, {At(2, 0)}));
    // It drives to the other tile, faces where it drives, and comes back.
    bool reachedOther = false, cameBack = false;
    for (int frame = 0; frame < 60 * 10 && !cameBack; ++frame) {
        driver.Frame();
        const Vector3 p = car->transform()->position();
        if (glm::distance(p, car->wayPoints[1]) < 1e-3f) reachedOther = true;
        if (reachedOther && glm::distance(p, car->wayPoints[0]) < 1e-3f) cameBack = true;
    }
    EXPECT_TRUE(cameBack);
    EXPECT_TRUE(car->isMoveTransport);
    const std::string stored = PlayerPrefs::GetString("1 Car WayPoints");
    EXPECT_TRUE(SamePlaces(platform::CompoundPrefs::GetVector3List("1 Car WayPoints"), car->wayPoints)) << stored;
}

// It faces where it drives all along a leg, and still does after something else moved it off the line.
TEST_F(Traffic, AVehicleFacesWhereItDrivesEvenAfterBeingMovedAside) {
    for (int q = 0; q < 6; ++q) Confirmed(road, q, 0);
    chains::Traffic* car = Car(0);
    ASSERT_TRUE(car);
    auto misaim = [car] {
        const Vector3 target = car->wayPointToMove[static_cast<size_t>(car->indexWayPoint)];
        Vector3 heading = target - car->transform()->position();
        heading.y = 0.0f;
        if (glm::length(heading) < 0.05f) return 0.0f;  // at a waypoint it turns towards the next
        const Vector3 forward = car->transform()->rotation() * Vector3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(heading), forward), -1.0f, 1.0f)));
    };
    driver.Seconds(0.5);
    ASSERT_TRUE(car->isMoveTransport);
    for (int frame = 0; frame < 20; ++frame) {
        driver.Frame();
        EXPECT_LT(misaim(), 1.0f) << "frame " << frame;
    }
    car->transform()->SetPosition(car->transform()->position() + Vector3(0.0f, 0.0f, 0.4f));
    driver.Seconds(0.5);
    EXPECT_LT(misaim(), 1.0f) << "after the move";
}

// A vehicle whose route the main camera cannot see stands still and costs no update; it drives on
// as soon as the view reaches its route, and a route grown into the view wakes it too.
TEST_F(Traffic, AVehicleDrivesOnlyWhileItsRouteMayBeSeen) {
    Look(At(40, 0));  // far east of the road
    Confirmed(road, 1, 0);
    Confirmed(road, 2, 0);
    chains::Traffic* car = Car(0);
    ASSERT_TRUE(car);
    driver.Frames(3);
    const Vector3 parked = car->transform()->position();
    driver.Seconds(2.0);
    EXPECT_EQ(car->transform()->position(), parked) << "out of sight the car stands";
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 0u);

    Look(At(1, 0));
    driver.Seconds(2.0);
    EXPECT_NE(car->transform()->position(), parked) << "in sight it drives on";
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u);

    // A second road far off: each car drives while the view is on its own road alone.
    Confirmed(road, 40, 0);
    Confirmed(road, 41, 0);
    ASSERT_EQ(chains->cars.size(), 2u);
    driver.Frames(3);
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u);
    Look(At(40, 0));
    driver.Frames(3);
    const Vector3 left = car->transform()->position();
    driver.Seconds(1.0);
    EXPECT_EQ(car->transform()->position(), left);
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u);
    Look(At(1, 0));
    driver.Frames(3);
    platform::Destroy(chains->cars[1]);  // a vehicle that goes leaves the choice
    driver.Frames(3);

    // The camera goes away again; the road grows into the view (and the view does not move).
    Look(At(12, 0));
    driver.Frames(3);
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 0u);
    for (int q = 3; q <= 12; ++q) Confirmed(road, q, 0);
    driver.Frames(3);
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u);
    // A view moved along the grown part still sees it.
    Look(At(12, 0) + Vector3(0.5f, 0.0f, 0.0f));
    driver.Frames(3);
    EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u);
}

// A vehicle that goes hands its place in the choice to another: the ones left are still chosen
// each by its own route.
TEST_F(Traffic, AfterAVehicleGoesEachOneLeftDrivesWhileItsOwnRouteIsSeen) {
    const int roads[] = {0, 40, 80};
    for (int q : roads) {
        Confirmed(road, q, 0);
        Confirmed(road, q + 1, 0);
    }
    ASSERT_EQ(chains->cars.size(), 3u);
    chains::Traffic* east = Car(2);
    chains::Traffic* middle = Car(1);
    Look(At(40, 0));
    driver.Frames(3);
    platform::Destroy(chains->cars[0]);
    driver.Frames(3);
    for (auto [q, car, other] : {std::tuple{80, east, middle}, std::tuple{40, middle, east}}) {
        Look(At(q, 0));
        driver.Frames(3);
        const Vector3 was = car->transform()->position();
        const Vector3 otherWas = other->transform()->position();
        driver.Seconds(1.0);
        EXPECT_EQ(chains::TrafficInView::drivingCount(), 1u) << "view at " << q;
        EXPECT_NE(car->transform()->position(), was) << "view at " << q;
        EXPECT_EQ(other->transform()->position(), otherWas) << "view at " << q;
    }
}

TEST_F(Traffic, ARouteGrowsAtTheEndATileLinksToAndABranchLeavesItAsItIs) {
    Confirmed(road, 1, 0);
    Confirmed(junction, 2, 0);
    Confirmed(road, 3, 0);  // beyond the junction: the route's start end
    Confirmed(road, 0, 0);  // beyond the first tile: its far end
    ASSERT_EQ(chains->cars.size(), 1u);
    const Points route = {At(3, 0), At(2, 0), At(1, 0), At(0, 0)};
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, route)) << Show(Car(0)->wayPoints);
    // The stub meets the junction, the middle of the route: no new end, no second car.
    Confirmed(stub, 2, 1);
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, route)) << Show(Car(0)->wayPoints);
    EXPECT_EQ(chains->cars.size(), 1u);
    // A tile beside an end that shows no road towards it does not join either.
    Confirmed(forest, 4, 0);
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, route));
}

TEST_F(Traffic, EveryNewTransportChainWithoutAVehicleGetsOneAndNamesStayUnique) {
    // A tile joining two single road tiles makes a road of three at once.
    Confirmed(road, 1, 0);
    Confirmed(road, 3, 0);
    Confirmed(road, 2, 0);
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_EQ(Car(0)->wayPoints.size(), 3u) << Show(Car(0)->wayPoints);
    // A second road elsewhere has its own car, and a river its boat.
    Confirmed(road, 1, 3);
    Confirmed(road, 2, 3);
    Confirmed(river, 1, -3);
    Confirmed(river, 2, -3);
    ASSERT_EQ(chains->cars.size(), 2u);
    EXPECT_EQ(chains->cars[1]->name(), "2 Car");
    ASSERT_EQ(chains->boats.size(), 1u);
    EXPECT_EQ(chains->boats[0]->name(), "1 Boat");
    EXPECT_EQ(PlayerPrefs::GetInt("NumberBoats"), 1);
}

TEST_F(Traffic, ACutKeepsThePartBeforeItElseThePartAfterItAndNeverAGap) {
    for (int q = 1; q <= 5; ++q) Confirmed(road, q, 0);
    ASSERT_EQ(chains->cars.size(), 1u);
    const Points before = Car(0)->wayPoints;
    ASSERT_EQ(before.size(), 5u);
    Remove(3, 0);  // the middle tile
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, {before[0], before[1]})) << Show(Car(0)->wayPoints);
    EXPECT_TRUE(Car(0)->isMoveTransport);
    EXPECT_TRUE(SamePlaces(platform::CompoundPrefs::GetVector3List("1 Car WayPoints"), {before[0], before[1]}));

    // The route's start tile taken away: what is after it remains.
    Remove(static_cast<int>(before[0].x + 0.5f), 0);
    EXPECT_TRUE(chains->cars.empty()) << "a route of one tile keeps no car";
    EXPECT_EQ(PlayerPrefs::GetInt("NumberCars"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("1 Car WayPoints"));
}

TEST_F(Traffic, ARouteRestartedAfterACutGrowsAtItsNewEnd) {
    for (int q = 1; q <= 5; ++q) Confirmed(road, q, 0);
    Remove(3, 0);
    ASSERT_EQ(chains->cars.size(), 1u);
    const Points kept = Car(0)->wayPoints;
    ASSERT_EQ(kept.size(), 2u);
    // Laid again, the tile joins both parts: the car takes it at the end next to it, and the road
    // that now carries it gets no second car.
    Confirmed(road, 3, 0);
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_EQ(Car(0)->wayPoints.size(), 3u) << Show(Car(0)->wayPoints);
    EXPECT_TRUE(Car(0)->isPointOnTheWay(At(3, 0)));
}

TEST_F(Traffic, ARemovedVehicleLeavesItsNumberToTheOnesAfterIt) {
    for (int row : {0, 2, 4}) {
        Confirmed(road, 1, row);
        Confirmed(road, 2, row);
    }
    ASSERT_EQ(chains->cars.size(), 3u);
    const Points third = Car(2)->wayPoints;
    Remove(1, 2);  // the second car's road falls to one tile
    ASSERT_EQ(chains->cars.size(), 2u);
    EXPECT_EQ(chains->cars[0]->name(), "1 Car");
    EXPECT_EQ(chains->cars[1]->name(), "2 Car");
    EXPECT_EQ(PlayerPrefs::GetInt("NumberCars"), 2);
    EXPECT_TRUE(SamePlaces(platform::CompoundPrefs::GetVector3List("2 Car WayPoints"), third));
    EXPECT_FALSE(PlayerPrefs::HasKey("3 Car WayPoints"));
    // The next car takes the next free number.
    Confirmed(road, 1, 6);
    Confirmed(road, 2, 6);
    EXPECT_EQ(chains->cars.back()->name(), "3 Car");
}

TEST_F(Traffic, TwoRemovalsDuringOneCutBothLeaveTheRoute) {
    for (int q = 1; q <= 6; ++q) Confirmed(road, q, 0);
    const Points before = Car(0)->wayPoints;
    // Removed one physics step apart, as a merge takes its tiles.
    for (int q : {5, 4}) {
        HexOfWorld* cell = CellAt(q, 0);
        chains->FindRemovingHexPositionFromWayPoint(cell);
        chains->RemoveHexFromChains(cell);
        platform::Destroy(cell->gameObject());
        driver.PhysicsSteps(1);
    }
    driver.Seconds(0.3);
    ASSERT_EQ(chains->cars.size(), 1u);
    const Points& after = Car(0)->wayPoints;
    for (const Vector3& p : after)
        for (int q : {5, 4}) EXPECT_GT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(At(q, 0).x, At(q, 0).z)), 0.1f);
    EXPECT_EQ(after.size(), 3u) << Show(after);
}

TEST_F(Traffic, AnOverlayThatTakesTheRoadAwayCutsTheRouteAndOneThatKeepsItDoesNot) {
    board::CellOfWorldDataConfig* cross = TileKind("cross", {SideType::Road, SideType::Nothing, SideType::Road,
                                                             SideType::Road, SideType::Nothing, SideType::Road});
    auto overlay = [&](int q, const board::CellOfWorldDataConfig* result) {
        HexOfWorld* cell = CellAt(q, 0);
        cell->ChangeModel(result->data.Copy(), cell->transform()->rotation());
        chains::Overlay::OnHexWasOverlayed.Invoke(cell);
        driver.Seconds(0.3);
    };
    for (int q = 1; q <= 4; ++q) Confirmed(road, q, 0);
    const Points before = Car(0)->wayPoints;
    overlay(2, cross);
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, before)) << Show(Car(0)->wayPoints);
    overlay(3, forest);  // before: 4, 3, 2, 1
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_TRUE(SamePlaces(Car(0)->wayPoints, {At(2, 0), At(1, 0)})) << Show(Car(0)->wayPoints);
}

}  // namespace
}  // namespace hexmoor::test
