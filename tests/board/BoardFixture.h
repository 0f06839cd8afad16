#pragma once
// A small board built by code, for tests of the board and of everything that reads it (chains,
// quests, bonuses). Derive a test fixture from BoardFixture:
//
//   auto* road = TileKind("road", {Road, Road, Nothing, Nothing, Road, Road});
//   HexOfWorld* a = Lay(road, 0, 0);
//   HexOfWorld* b = Lay(road, 1, 0, 60);   // turned once to the left
//   Settle();                               // physics step, then every cell refreshes its neighbours
//
// Positions are axial board coordinates (board::HexCoord): +q is the Right neighbour and +r the
// TopRight neighbour; (0, 0) is the origin, where the start tile stands.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "board/HexSideData.h"
#include "board/SingletonHexCollection.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

namespace hexmoor::test {

class BoardFixture : public FreshEngineTest {
protected:
    using SideType = board::HexSideData::SideType;
    using Side = board::Side;

    // One side of a tile kind: the kind it shows and the kinds it accepts opposite (empty: any).
    struct SideSpec {
        SideType type;
        std::vector<SideType> connectors = {};
        SideSpec(SideType t) : type(t) {}
        SideSpec(SideType t, std::initializer_list<SideType> accepts) : type(t), connectors(accepts) {}
    };

    void SetUp() override;
    void TearDown() override;

    // The side kind of a type: one asset per type, made on first use.
    board::HexSideData* Kind(SideType type);
    // A tile kind whose sides are given in side value order: TopLeft, TopRight, Left, Right,
    // BottomLeft, BottomRight.
    board::CellOfWorldDataConfig* TileKind(const std::string& nameId, const std::array<SideSpec, 6>& sides,
                                           int weight = 20);
    // A tile kind with the same side all round.
    board::CellOfWorldDataConfig* UniformTile(const std::string& nameId, SideSpec side, int weight = 20);

    // The world centre of axial position (q, r).
    static platform::Vector3 At(int q, int r);

    // A board cell template (zones included) whose cells start as `startKind` (the first kind
    // made when none is given).
    std::shared_ptr<platform::Template> CellTemplate(board::CellOfWorldDataConfig* startKind = nullptr);
    // Lays a confirmed cell showing `kind` turned left by `angle` degrees at (q, r). Physics queries
    // see it from the next physics step on (Settle).
    board::HexOfWorld* Lay(const board::CellOfWorldDataConfig* kind, int q, int r, int angle = 0);
    // Runs one physics step, then every laid cell refreshes its neighbour map.
    void Settle();
    // The laid cell standing at (q, r), none when there is none (or it was destroyed).
    board::HexOfWorld* CellAt(int q, int r) const;

    // The configuration assets a game runs with, made on first use.
    board::GameMode* Mode();
    board::GameSettings* Settings();
    board::SingletonHexCollection* Deck();

    platform::HeadlessDriver driver;
    std::vector<platform::Ref<board::HexOfWorld>> laid;

private:
    std::array<platform::Ref<board::HexSideData>, board::HexSideData::kSideTypeCount> kinds_;
    std::vector<board::CellOfWorldDataConfig*> tileKinds_;
    std::shared_ptr<platform::Template> cellTemplate_;
};

}  // namespace hexmoor::test
