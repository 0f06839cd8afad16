/*
 * Checks the records that describe a hex tile: how turns move side entries, what a copy shares,
 * and when two facing sides fit. The fixture creates one kind asset per side type, and its helpers
 * build side entries and records from them. Turn and copy tests use a traced record whose kinds
 * tell where an entry started, so a whole layout compares as six numbers. The last tests cover
 * screen points turned into world points and positions on a circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "FreshEngineTest.h"
#include "board/CellOfWorldData.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/Coordinates.h"
#include "board/SideHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

using namespace hexmoor::board;
using hexmoor::platform::Engine;
using hexmoor::platform::Log;
using hexmoor::platform::LogLevel;
using hexmoor::platform::Vector2;
using hexmoor::platform::Vector3;
using SideType = HexSideData::SideType;

namespace {

class CellOfWorldDataTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // MakeSide looks kinds up with operator[], which would quietly insert a null pointer for a
        // type not registered here.
        for (SideType t : HexSideData::AllTypes()) {
            auto* kind = Engine::Get().CreateAsset<HexSideData>(std::string(HexSideData::TypeName(t)));
            kind->type = t;
            kinds[t] = kind;
        }
    }

    // An empty accepts list means the side demands nothing of its neighbour. The entry is shared
    // and const, so one entry can sit on many sides and in several records.
    std::shared_ptr<const SideDataAndConditions> MakeSide(SideType type, std::vector<SideType> accepts = {}) {
        auto side = std::make_shared<SideDataAndConditions>();
        side->sideData = kinds[type];
        for (SideType a : accepts) side->connectors.emplace_back(kinds[a]);
        return side;
    }

    // A record whose side of value v shows the kind of value v (TopLeft Forest ... BottomRight City),
    // stored in a scrambled order so that the insertion order is observable.
    CellOfWorldData MakeTracedRecord() {
        CellOfWorldData data;
        data.nameId = "traced";
        data.localizedName = "Traced";
        // The cast gives side value v the kind numbered v, which lets SourcesBySide read an
        // entry's starting side from its kind.
        for (Side s : {Side::Right, Side::TopLeft, Side::BottomLeft, Side::TopRight, Side::BottomRight, Side::Left})
            data.sidesData.Set(s, MakeSide(static_cast<SideType>(SideValue(s))));
        return data;
    }

    // The kind on every side in value order, as side values of the traced record.
    static std::vector<int> SourcesBySide(const CellOfWorldData& data) {
        // Needs a kind on all six sides, because the result of GetSideData is dereferenced without
        // a check.
        std::vector<int> out;
        for (Side s : kAllSides) out.push_back(static_cast<int>(data.GetSideData(s)->type));
        return out;
    }

    std::map<SideType, HexSideData*> kinds;
};

TEST_F(CellOfWorldDataTest, TurnTablesMoveEntriesAroundTheRing) {
    CellOfWorldData left = MakeTracedRecord();
    // Entries move one place along the ring TopLeft, TopRight, Right, BottomRight, BottomLeft,
    // Left, and the one on Left goes to TopLeft.
    left.RotateLeft();
    // Side values 0..5 (TopLeft, TopRight, Left, Right, BottomLeft, BottomRight) take the entries of
    // Left, TopLeft, BottomLeft, TopRight, BottomRight, Right.
    EXPECT_EQ(SourcesBySide(left), (std::vector<int>{2, 0, 4, 1, 5, 3}));
    EXPECT_EQ(left.currentAngle, 60);

    CellOfWorldData right = MakeTracedRecord();
    right.RotateRight();
    // ... and after a right turn those of TopRight, Right, TopLeft, BottomRight, Left, BottomLeft.
    EXPECT_EQ(SourcesBySide(right), (std::vector<int>{1, 3, 0, 5, 2, 4}));
    // One right turn from 0 wraps to 300 rather than going to -60.
    EXPECT_EQ(right.currentAngle, 300);
}

TEST_F(CellOfWorldDataTest, TurnsComeBackAndKeepTheStoredOrder) {
    const CellOfWorldData start = MakeTracedRecord();
    CellOfWorldData data = MakeTracedRecord();
    std::vector<int> angles;
    // Six turns of 60 close the circle, so the last angle must read 0 and not 360.
    for (int i = 0; i < 6; ++i) {
        data.RotateLeft();
        angles.push_back(data.currentAngle);
    }
    EXPECT_EQ(angles, (std::vector<int>{60, 120, 180, 240, 300, 0}));
    EXPECT_EQ(SourcesBySide(data), SourcesBySide(start));

    data.RotateLeft();
    data.RotateRight();
    EXPECT_EQ(SourcesBySide(data), SourcesBySide(start));
    EXPECT_EQ(data.currentAngle, 0);

    // Iteration follows the stored order, before and after turns.
    std::vector<Side> order;
    // Eight turns have run by now. A turn has to replace the entries under their existing keys;
    // removing and inserting them again would change this order.
    for (const auto& [side, entry] : data.sidesData) order.push_back(side);
    EXPECT_EQ(order, (std::vector<Side>{Side::Right, Side::TopLeft, Side::BottomLeft, Side::TopRight,
                                        Side::BottomRight, Side::Left}));
}

TEST_F(CellOfWorldDataTest, CopyIsIndependentAndDropsObjectAndWeight) {
    CellOfWorldData source = MakeTracedRecord();
    source.weight = 50;
    // Set by hand without turning, so the copy has to take the angle and the side layout
    // separately.
    source.currentAngle = 120;
    source.isHexWithWeatherParticleEffects = true;
    source.gameObject = Engine::Get().CreateGameObject("cell");

    auto copy = source.Copy();
    EXPECT_EQ(copy->nameId, "traced");
    EXPECT_EQ(copy->localizedName, "Traced");
    EXPECT_EQ(copy->currentAngle, 120);
    EXPECT_TRUE(copy->isHexWithWeatherParticleEffects);
    // The weight of 50 is not carried over; the copy has 20.
    EXPECT_EQ(copy->weight, 20);
    // The copy has no scene object of its own yet, and sharing the source's would tie two records
    // to one object.
    EXPECT_FALSE(copy->gameObject);
    // The side entries are shared, the map is not.
    EXPECT_EQ(copy->GetSide(Side::Left), source.GetSide(Side::Left));

    const auto before = SourcesBySide(source);
    // Sharing entries stays harmless because a turn changes which entry a side holds, not the
    // entry itself.
    copy->RotateLeft();
    EXPECT_EQ(SourcesBySide(source), before);
    EXPECT_EQ(source.currentAngle, 120);
    EXPECT_NE(SourcesBySide(*copy), before);
}

TEST_F(CellOfWorldDataTest, CopyWithAngleAppliesLeftTurnsFromTheStoredRecord) {
    const CellOfWorldData stored = MakeTracedRecord();
    for (int angle : {0, 60, 120, 180, 240, 300}) {
        CellOfWorldData expected = MakeTracedRecord();
        // The angle counts whole steps of 60, so 120 means two left turns from the stored layout.
        for (int i = 0; i < angle / 60; ++i) expected.RotateLeft();
        auto turned = CellOfWorldData::CopyWithAngle(stored, angle);
        EXPECT_EQ(SourcesBySide(*turned), SourcesBySide(expected)) << angle;
        EXPECT_EQ(turned->currentAngle, angle);
    }
    // Below 60 the stored order stays, with the angle as given.
    auto slight = CellOfWorldData::CopyWithAngle(stored, 30);
    // 30 / 60 is zero whole turns, so nothing moves even though the angle is kept.
    EXPECT_EQ(SourcesBySide(*slight), SourcesBySide(stored));
    EXPECT_EQ(slight->currentAngle, 30);
    EXPECT_EQ(stored.currentAngle, 0);
}

TEST_F(CellOfWorldDataTest, SideContainsSkipsEntriesWithoutKind) {
    CellOfWorldData data;
    // This entry exists but has no kind, so the search must step over it on the way to Rails.
    auto empty = std::make_shared<SideDataAndConditions>();
    data.sidesData.Set(Side::TopLeft, empty);
    data.sidesData.Set(Side::Right, MakeSide(SideType::Rails));
    EXPECT_TRUE(data.isSideContains(SideType::Rails));
    EXPECT_FALSE(data.isSideContains(SideType::Forest));
    EXPECT_EQ(data.GetSideData(Side::TopLeft), nullptr);
    // Null has two causes: TopLeft above has an entry without a kind, while Left has no entry at
    // all.
    EXPECT_EQ(data.GetSide(Side::Left), nullptr);
}

TEST_F(CellOfWorldDataTest, AdjacedSideIsFiveMinusValue) {
    const std::vector<std::pair<Side, Side>> opposite{
        {Side::TopLeft, Side::BottomRight}, {Side::TopRight, Side::BottomLeft}, {Side::Left, Side::Right},
        {Side::Right, Side::Left},          {Side::BottomLeft, Side::TopRight}, {Side::BottomRight, Side::TopLeft}};
    for (auto [side, expected] : opposite) {
        EXPECT_EQ(SideHelper::GetAdjacedSide(side), expected);
        // Applying 5 - v twice gives v again: Left is 2, Right is 3, and back to 2.
        EXPECT_EQ(SideHelper::GetAdjacedSide(SideHelper::GetAdjacedSide(side)), side);
    }
    // Checked before the bad value below, so that the error found afterwards can only come from
    // it.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    // 5 - 7 would be -2, which is no side; the call logs an error and falls back to BottomLeft.
    EXPECT_EQ(SideHelper::GetAdjacedSide(static_cast<Side>(7)), Side::BottomLeft);
    EXPECT_TRUE(Log::Contains("Unexpected error!! SideHelper", LogLevel::Error));
}

TEST_F(CellOfWorldDataTest, SideConnectionRuleTable) {
    using S = std::shared_ptr<const SideDataAndConditions>;
    // The names ending in Free have no connectors and so demand nothing; the others list the kinds
    // they accept opposite them.
    const S forestFree = MakeSide(SideType::Forest);
    const S roadFree = MakeSide(SideType::Road);
    const S riverNeedsRiver = MakeSide(SideType::River, {SideType::River, SideType::Lake});
    const S lakeNeedsWater = MakeSide(SideType::Lake, {SideType::River, SideType::Lake, SideType::Forest});
    const S roadAcceptsRiver = MakeSide(SideType::Road, {SideType::River});
    const S nothingAcceptsNothing = MakeSide(SideType::Nothing, {SideType::Nothing});
    struct Row {
        const char* what;
        S own, facing;
        bool ok;
    };
    // Both directions must pass: a side with connectors needs the facing kind in its list, and a
    // missing side has no kind to offer. For example, a road that lists River faces a river that
    // lists River and Lake: the road is content, but Road is not in the river's list, so the pair
    // fails.
    const std::vector<Row> rows{
        {"both without connectors pass whatever the kinds", forestFree, roadFree, true},
        {"own connectors list the facing kind", riverNeedsRiver, lakeNeedsWater, true},
        {"own connectors miss the facing kind", riverNeedsRiver, forestFree, false},
        {"facing connectors miss the own kind", forestFree, riverNeedsRiver, false},
        {"facing connectors list the own kind", forestFree, lakeNeedsWater, true},
        {"neighbour demands river, tile shows road though it lists river", roadAcceptsRiver, riverNeedsRiver, false},
        {"both conditions hold", lakeNeedsWater, riverNeedsRiver, true},
        {"missing own side faces a demanding side", nullptr, riverNeedsRiver, false},
        {"missing facing side under a demanding side", riverNeedsRiver, nullptr, false},
        {"missing sides without demands", nullptr, forestFree, true},
        {"self-accepting nothing", nothingAcceptsNothing, MakeSide(SideType::Nothing), true},
    };
    // A missing side reaches the rule as a null pointer, as the rows with nullptr intend.
    for (const Row& row : rows)
        EXPECT_EQ(SideHelper::isSideConnectionOkay(row.own.get(), row.facing.get()), row.ok) << row.what;

    // A whole tile against a neighbour: side s meets the neighbour's side 5 - s.
    CellOfWorldData tile, neighbour;
    for (Side s : kAllSides) {
        tile.sidesData.Set(s, forestFree);
        neighbour.sidesData.Set(s, forestFree);
    }
    // Right now wants River or Lake, but the neighbour's Left still shows Forest.
    tile.sidesData.Set(Side::Right, riverNeedsRiver);
    EXPECT_FALSE(tile.isConnectionOkayWith(Side::Right, neighbour));
    // Lake is in the river's list and River is in the lake's, so both directions pass.
    neighbour.sidesData.Set(Side::Left, lakeNeedsWater);
    EXPECT_TRUE(tile.isConnectionOkayWith(Side::Right, neighbour));
    // Only the pair asked about counts: Left meets the neighbour's Right, and both are still free
    // forests.
    EXPECT_TRUE(tile.isConnectionOkayWith(Side::Left, neighbour));
}

TEST_F(CellOfWorldDataTest, ConfigurationAssetIsALoadedObject) {
    auto* config = Engine::Get().CreateAsset<CellOfWorldDataConfig>("Meadow");
    config->data = MakeTracedRecord();
    auto all = Engine::Get().FindObjectsOfTypeAll<CellOfWorldDataConfig>();
    // A count of one relies on no such asset being left over from an earlier test; the assert also
    // guards the index below.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->data.nameId, "traced");
}

// A suite of its own on the same base, since it needs an engine and a camera but no side kinds.
class ScreenCoordinates : public hexmoor::test::FreshEngineTest {};

TEST_F(ScreenCoordinates, ScreenPointAtNearClipWithZeroZ) {
    // The size has to be set before any conversion: pixel (640, 360) is the centre only on a 1280
    // by 720 screen.
    hexmoor::platform::Screen::width = 1280;
    hexmoor::platform::Screen::height = 720;
    auto* go = hexmoor::platform::GameObject::Create("Camera");
    go->transform()->SetPosition({2, 10, -10});
    go->transform()->SetEulerAngles({45, 0, 0});
    auto* camera = go->AddComponent<hexmoor::platform::Camera>();
    camera->nearClipPlane = 0.5f;
    // The third component is the depth in front of the camera, here equal to the near clip
    // distance set above.
    const Vector3 expected = camera->ScreenToWorldPoint({300, 200, 0.5f});
    const Vector3 w = Coordinates::GetWorldCoordinatesFromScreenCoordinates(*camera, Vector2(300, 200));
    EXPECT_FLOAT_EQ(w.x, expected.x);
    EXPECT_FLOAT_EQ(w.y, expected.y);
    // x and y come from the camera's result, but z is replaced by 0.
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    // The screen centre at the near plane lies straight ahead of the camera.
    const Vector3 centre = Coordinates::GetWorldCoordinatesFromScreenCoordinates(*camera, Vector2(640, 360));
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
    // Pitched down by 45 degrees, half a unit ahead lowers y by 0.5 * 0.7071 = 0.354, to about
    // 9.646, while x stays at the camera's 2.
    EXPECT_NEAR(centre.y, 10.0f - 0.5f * std::sqrt(0.5f), 1e-4f);
}

TEST(Coordinates, RoundPositionsOnTheXZCircle) {
    // Four points are 90 degrees apart, starting on +x and going towards +z; the last argument
    // lifts them to y 0.5.
    auto points = Coordinates::GetRoundPositions({0, 0, 0}, 1.5f, 4, 0.5f);
    const std::vector<Vector3> expected{{1.5f, 0.5f, 0}, {0, 0.5f, 1.5f}, {-1.5f, 0.5f, 0}, {0, 0.5f, -1.5f}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
        EXPECT_NEAR(points[i].z, expected[i].z, 1e-5f) << i;
    }
    auto shifted = Coordinates::GetRoundPositions({1, 2, 3}, 1.0f, 1, 0.0f);
    ASSERT_EQ(shifted.size(), 1u);
    // A single point sits at angle 0, one radius along x from the centre: 1 + 1 = 2, with z
    // unchanged.
    EXPECT_NEAR(shifted[0].x, 2.0f, 1e-6f);
    EXPECT_NEAR(shifted[0].z, 3.0f, 1e-6f);
    EXPECT_TRUE(Coordinates::GetRoundPositions({0, 0, 0}, 1.0f, 0, 0.0f).empty());
    // A negative count gives an empty list just as zero does.
    EXPECT_TRUE(Coordinates::GetRoundPositions({0, 0, 0}, 1.0f, -3, 0.0f).empty());
}

}  // namespace
