// Placements played the way a player plays them: mouse and touch input injected into the input
// system, frames stepped headless, on the placement pieces of the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "input/CameraBoardBounds.h"
#include "board/GameStyle.h"
#include "board/HexOfWorld.h"
#include "board/HexZoneToBuild.h"
#include "board/UIDragAndDropZone.h"
#include "board/UIHexPreview.h"
#include "board/UIHexPreviewCurrent.h"
#include "bonuses/UIBonusesPanel.h"
#include "chains/QuestsTracker.h"
#include "input/InputManager.h"
#include "placement/PlacementScene.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"
#include "screens/Tutorial.h"

namespace hexmoor::test {
namespace {

using board::BuildingCellDetection;
using board::GameMode;
using board::HexOfWorld;
using board::UIDragAndDropZone;
using platform::Vector2;
using platform::Vector3;
using M = GameMode::Mode;

// Plays placements on a board with one start tile and a deck of three identical tiles. Input goes
// in as screen points, one frame per helper step, and the events raised are recorded so that a
// test can check their order, payload and number.
class PlacementScenario : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        platform::PlayerPrefs::SetInt("IsTutorial", -1);  // a player past the tutorial
        Mode()->Init();
        Settings()->currentGameMode = board::GameStyle::FreeMode;
        // The start tile offers a river on its Right side and takes only a river there.
        start = TileKind("river-mouth", {SideType::Nothing, SideType::Nothing, SideType::Nothing,
                                         SideSpec(SideType::River, {SideType::River}), SideType::Nothing,
                                         SideType::Nothing});
        // The hand tile carries its river on BottomLeft: one left turn brings it to Left.
        bend = TileKind("bend", {SideType::Nothing, SideType::Nothing, SideType::Nothing, SideType::Nothing,
                                 SideType::River, SideType::Nothing});
        // With a single kind in the set, whichever tile is dealt is a bend, so the tests know what
        // is in the hand without controlling the draw.
        Settings()->freeModeHexes = {bend};
        Deck()->startHexAmount = 3;
        Deck()->startQuestsAmount = 1;
        // This hook runs after the settings are made and before the scene is built, so objects
        // added by a subclass already exist when the board starts. Recording begins only after the
        // build, which keeps events raised during the build out of the list.
        BeforeScene();
        scene = PlacementScene::Build({.startTile = start});
        Record();
        driver.Frames(2);  // pictures refresh and the first physics steps see the start tile
        driver.PhysicsSteps(1);
    }
    // Objects a test needs in the scene before the board starts.
    virtual void BeforeScene() {}
    void TearDown() override {
        // The events are static and outlive the fixture, so a subscription left behind would call
        // into a destroyed object. Subclasses add theirs to the same list and need no teardown of
        // their own.
        for (auto& unsubscribe : unsubscribers) unsubscribe();
        unsubscribers.clear();
        BoardFixture::TearDown();
    }

    // Every placement event, in the order raised.
    void Record() {
        // The generic handler passes on whatever the event carries, and the matching Note overload
        // is picked by type. An event with a new payload type needs a new overload before it can
        // be recorded here.
        auto on = [this](auto& event, std::string name) {
            auto token = event.Subscribe([self = this, name](auto... args) { self->Note(name, args...); });
            unsubscribers.push_back([&event, token] { event.Unsubscribe(token); });
        };
        on(BuildingCellDetection::OnNewHexAddedToBoard, "NewHexAddedToBoard");
        on(BuildingCellDetection::OnGhostHexPlaced, "GhostHexPlaced");
        on(BuildingCellDetection::OnCurrentHexFinishRotation, "CurrentHexFinishRotation");
        on(BuildingCellDetection::OnCurrentHexDestroyed, "CurrentHexDestroyed");
        on(BuildingCellDetection::OnHexSelectedBonusMode, "HexSelectedBonusMode");
        on(BuildingCellDetection::OnHexMoveOtherPlace, "HexMoveOtherPlace");
        on(BuildingCellDetection::OnHexSwipeLeft, "HexSwipeLeft");
        on(BuildingCellDetection::OnHexSwipeRight, "HexSwipeRight");
        on(BuildingCellDetection::CheckingStatusUIHexPreviewCurrentEvent, "CheckingStatusUIHexPreviewCurrent");
        on(BuildingCellDetection::PlayVibrationEvent, "PlayVibration");
        on(BuildingCellDetection::SetAllBonusButtonsStateEvent, "SetAllBonusButtonsState");
        on(BuildingCellDetection::HideBonusScreenEvent, "HideBonusScreen");
        on(BuildingCellDetection::DefiningChainForTransportEvent, "DefiningChainForTransport");
        on(BuildingCellDetection::LoseGameEvent, "LoseGame");
        on(UIDragAndDropZone::OnDrugAndDropRelesed, "DrugAndDropRelesed");
        on(UIDragAndDropZone::OnFinishRotate, "FinishRotate");
        on(GameMode::OnChangeMode, "Mode");
    }
    void Note(const std::string& name) { events.push_back({name, nullptr, ""}); }
    void Note(const std::string& name, HexOfWorld* cell) {
        // A cell carried by an event must be a live, undiscarded board object.
        events.push_back({name, cell, ""});
        // CurrentHexDestroyed is exempt because it carries the very tile that is being discarded.
        if (cell && name != "CurrentHexDestroyed") {
            EXPECT_FALSE(cell->gameObject()->isDestroyRequested()) << name << " carries a discarded tile";
        }
    }
    void Note(const std::string& name, bool flag) { events.push_back({name, nullptr, flag ? "true" : "false"}); }
    // The position is dropped, but the overload is needed for events that carry one to be
    // recorded.
    void Note(const std::string& name, Vector2) { events.push_back({name, nullptr, ""}); }
    void Note(const std::string& name, M mode) { events.push_back({name, nullptr, GameMode::ModeName(mode)}); }

    // With values on, a flag or mode is appended, as in "Mode:EditCell" or
    // "SetAllBonusButtonsState:true"; events without a value keep their bare name.
    std::vector<std::string> Names(bool withValues = false) const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(withValues && !e.value.empty() ? e.name + ":" + e.value : e.name);
        return out;
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
    // Searches from the newest entry back. Null can mean that the event was never raised or that
    // it carried no cell, so a test that expects null also has to check that the event was raised.
    HexOfWorld* LastCell(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return it->cell;
        return nullptr;
    }

    // Input, one frame per step.
    platform::InputSystem& devices() { return platform::InputSystem::Get(); }
    void MoveTo(Vector2 p) {
        devices().MouseMove(p);
        driver.Frame();
    }
    void Press(Vector2 p) {
        // The pointer is moved first so that the button goes down with the pointer already at the
        // new place.
        devices().MouseMove(p);
        devices().MouseButtonDown(platform::MouseButton::Left, p);
        driver.Frame();
    }
    void Release(Vector2 p) {
        devices().MouseMove(p);
        devices().MouseButtonUp(platform::MouseButton::Left, p);
        driver.Frame();
    }
    // Press at `from`, move to the target in `steps` frames, release there. The target is looked up
    // again at every step, as a player keeps aiming at a spot while the camera moves.
    void Drag(Vector2 from, const std::function<Vector2()>& to, int steps = 8) {
        Press(from);
        // Step i covers i/steps of the way from the start to the current target, so with 8 steps
        // the fourth is halfway and the last is on the target itself.
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to() - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to());
    }
    // The target is worked out once by the caller and stays fixed on the screen, even if the
    // camera moves during the drag.
    void Drag(Vector2 from, Vector2 to, int steps = 8) {
        Drag(from, [to] { return to; }, steps);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    // These are fixed screen points that must lie inside the zone and the button the scene lays
    // out. Points on the board go through the camera with ScreenOf instead, and so change when it
    // moves.
    Vector2 ZoneCenter() const { return {640.0f, 90.0f}; }
    Vector2 PlaceButtonCenter() const { return {1120.0f, 90.0f}; }
    // The screen point of the place beyond `side` of the start tile.
    Vector2 PlaceBeyond(board::Side side) const { return scene.ScreenOf(scene.startCell->SpawnPointPosition(side)); }
    // Three units out on both axes is well clear of the start tile at the origin and of the places
    // around it, which are one unit away.
    Vector2 EmptyGround() const { return scene.ScreenOf({-3.0f, 0.0f, 3.0f}); }

    // Drags the tile in hand from the zone onto the place beyond `side` of the start tile.
    HexOfWorld* DropOn(board::Side side) {
        // The target is passed as a function so that it is recomputed while the camera moves. The
        // result is whatever tile is waiting afterwards: null if there is none, but an older
        // waiting tile if the drop was ignored.
        Drag(ZoneCenter(), [this, side] { return PlaceBeyond(side); });
        return BuildingCellDetection::lastCreatedCell.get();
    }
    // A side counts as shown only if it has an entry, the entry still refers to a live object and
    // that object is active. A missing entry therefore reads as hidden.
    bool ZoneShown(HexOfWorld* cell, board::Side side) const {
        const auto* zone = cell->emptyCells.find(side);
        return zone && *zone && (*zone)->gameObject()->activeSelf();
    }
    bool PlaceButtonShown() const { return scene.placeButton->gameObject()->activeSelf(); }

    // The cell is a raw pointer that may outlive its tile, so after the event it is good only for
    // comparing, not for reading.
    struct Raised {
        std::string name;
        HexOfWorld* cell;
        std::string value;
    };
    board::CellOfWorldDataConfig* start = nullptr;
    board::CellOfWorldDataConfig* bend = nullptr;
    PlacementScene scene;
    std::vector<Raised> events;
    std::vector<std::function<void()>> unsubscribers;
};

TEST_F(PlacementScenario, DraggingOutOfTheZoneFloatsTheTileAndShowsThePlacesUntilItComesBack) {
    // The pictures live on their camera's layer, out of the board's rays and neighbour queries.
    EXPECT_EQ(scene.currentPicture->hex->gameObject()->layer(), board::BoardLayers::kHexPreview);
    EXPECT_EQ(scene.nextPicture->hex->gameObject()->layer(), board::BoardLayers::kHexPreview);
    EXPECT_EQ(scene.currentPicture->hex->data->nameId, "bend");
    Press(ZoneCenter());
    EXPECT_EQ(Mode()->currentMode(), M::DrugAndDropStart);
    // The press alone switches the mode; the floating tile does not exist until the pointer has
    // left the zone.
    EXPECT_FALSE(scene.controller->drugAndDropObject);

    const Vector2 out = PlaceBeyond(board::Side::Left);
    for (int i = 1; i <= 6; ++i) MoveTo(ZoneCenter() + (out - ZoneCenter()) * (i / 6.0f));
    HexOfWorld* floating = scene.controller->drugAndDropObject.get();
    ASSERT_TRUE(floating);
    EXPECT_TRUE(scene.controller->isDrugAndDropZone);
    EXPECT_EQ(floating->data->nameId, "bend");
    // It follows the pointer on the board plane.
    const Vector3 at = floating->transform()->position();
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    // Projecting the tile's board position back to the screen must land within half a pixel of the
    // pointer, which ties the pointer, the camera and the board plane together.
    EXPECT_NEAR(glm::distance(scene.ScreenOf(at), out), 0.0f, 0.5f);
    for (board::Side side : board::kAllSides) EXPECT_TRUE(ZoneShown(scene.startCell, side)) << board::SideName(side);

    // Back into the zone while pressed: the floating tile goes and the places hide.
    MoveTo(ZoneCenter());
    EXPECT_FALSE(scene.controller->drugAndDropObject);
    EXPECT_FALSE(scene.controller->isDrugAndDropZone);
    for (board::Side side : board::kAllSides) EXPECT_FALSE(ZoneShown(scene.startCell, side));
    Release(ZoneCenter());
    EXPECT_EQ(Count("DrugAndDropRelesed"), 0) << "released where it was pressed";
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
}

TEST_F(PlacementScenario, DropOnAPlacePutsTheUnconfirmedTileThereAndAnnouncesItOnePhysicsStepLater) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    EXPECT_EQ(Mode()->currentMode(), M::EditCell);
    // Neighbouring places are one unit apart, so the one to the right of the start tile at the
    // origin is (1, 0, 0).
    EXPECT_NEAR(glm::distance(tile->transform()->position(), Vector3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(tile->data->nameId, "bend");
    EXPECT_FALSE(scene.controller->drugAndDropObject) << "the floating tile is gone";
    EXPECT_TRUE(PlaceButtonShown());
    const std::string name = tile->gameObject()->name();
    // The name must begin with "Hex " and go on with a number from index 4; stoi throws if no
    // digits follow, which also fails the test.
    ASSERT_EQ(name.rfind("Hex ", 0), 0u) << name;
    EXPECT_LT(std::stoi(name.substr(4)), 1000000);
    for (board::Side side : board::kAllSides) EXPECT_FALSE(ZoneShown(scene.startCell, side));

    // The announcement waits for a physics step, so the counts are read only after one has run.
    driver.PhysicsSteps(1);
    EXPECT_EQ(Count("GhostHexPlaced"), 1);
    EXPECT_EQ(LastCell("GhostHexPlaced"), tile);
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 0) << "the release must not turn the tile just put down";
    EXPECT_EQ(Count("NewHexAddedToBoard"), 0);
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3) << "the deck moves only on confirmation";
}

TEST_F(PlacementScenario, ThePlaceButtonFollowsTheConnectionRuleAndATapTurnsTheTileAndTheHand) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(2);
    // The start tile demands a river on the shared side; the bend shows Nothing there.
    EXPECT_FALSE(scene.placeButton->interactable);
    EXPECT_EQ(scene.placeLabel->key(), "NoChain");

    // The tap adds 60 to the angle and brings the river from BottomLeft to Left, the side that
    // faces the river on the start tile's Right side.
    Tap(scene.ScreenOf(tile->transform()->position()));
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 1);
    EXPECT_EQ(tile->data->currentAngle, 60);
    const HexOfWorld* hand = scene.currentPicture->hex.get();
    EXPECT_EQ(hand->data->currentAngle, 60) << "the tile in hand turns with the unconfirmed tile";
    // Half a second is enough for the turn to end. The button and its label are checked only then,
    // with the rule now met.
    driver.Seconds(0.5);
    EXPECT_EQ(Count("FinishRotate"), 1);
    EXPECT_TRUE(scene.placeButton->interactable);
    EXPECT_EQ(scene.placeLabel->key(), "Place");
    EXPECT_EQ(tile, BuildingCellDetection::lastCreatedCell.get());
    EXPECT_TRUE(tile->isAllConnectionsOkayWithNeightbours());
}

TEST_F(PlacementScenario, PlaceConfirmsInTheFixedOrderAndAdvancesTheDeck) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    // The tile does not fit as dropped, so it needs this one turn before the button accepts a
    // press.
    Tap(scene.ScreenOf(tile->transform()->position()));
    driver.Seconds(0.5);
    ASSERT_TRUE(scene.placeButton->interactable);

    // A value that the deck cannot report, so a listener that is never called fails the check
    // below.
    int leftSeenByListener = -1;
    auto token = BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(
        [&](HexOfWorld*) { leftSeenByListener = Deck()->LeftHexsInDeck(); });
    // Drops the events of the drop and the turn, so the list below holds only what the
    // confirmation raises.
    events.clear();
    Tap(PlaceButtonCenter());
    BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(token);

    // The whole list is compared, so an extra, missing or reordered event fails, not just a wrong
    // one.
    EXPECT_EQ(Names(true), (std::vector<std::string>{"NewHexAddedToBoard", "DefiningChainForTransport", "Mode:CameraControl",
                                                     "PlayVibration", "SetAllBonusButtonsState:true",
                                                     "CheckingStatusUIHexPreviewCurrent"}));
    EXPECT_EQ(LastCell("NewHexAddedToBoard"), tile);
    EXPECT_EQ(leftSeenByListener, 2) << "the deck advances inside the announcement";
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
    EXPECT_FALSE(PlaceButtonShown());
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(tile->gameObject()->isDestroyRequested());

    // The confirmed tile is part of the board: the next drop finds it as a neighbour, not a ghost.
    driver.PhysicsSteps(1);
    events.clear();
    // The tile is still under the pointer, but it is no longer the unconfirmed one, so the tap
    // must leave it as it is.
    Tap(scene.ScreenOf(tile->transform()->position()));
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 0) << "only the unconfirmed tile turns on a tap";
}

TEST_F(PlacementScenario, PlaceWithATileThatDoesNotFitLogsAndKeepsItWaiting) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    events.clear();
    // The handler is called directly because the button is not interactable while the tile does
    // not fit, and a tap would never get this far.
    scene.controller->OnOkay();
    EXPECT_TRUE(platform::Log::Contains("Chain connection error, cancel placement!!", platform::LogLevel::Error));
    // The refusal comes before any event is raised, so listeners never see a half-done
    // confirmation.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(BuildingCellDetection::lastCreatedCell.get(), tile);
    EXPECT_EQ(Mode()->currentMode(), M::EditCell);
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3);
}

// A touch on the unconfirmed tile that moves 10 pixels is still a tap; 10.5 pixels lifts the tile.
TEST_F(PlacementScenario, TenPixelsIsATapAndTenAndAHalfLiftsTheTile) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    const Vector2 on = scene.ScreenOf(tile->transform()->position());

    Press(on);
    MoveTo(on + Vector2(10.0f, 0.0f));
    Release(on + Vector2(10.0f, 0.0f));
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 1);
    EXPECT_EQ(BuildingCellDetection::lastCreatedCell.get(), tile);
    driver.Seconds(0.5);

    events.clear();
    Press(on);
    // The lift happens during the move, with the button still down. The press alone, or a move of
    // 10 pixels as above, does not cause it.
    MoveTo(on + Vector2(10.5f, 0.0f));
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    EXPECT_EQ(LastCell("CurrentHexDestroyed"), tile);
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
    ASSERT_TRUE(scene.controller->drugAndDropObject);
    EXPECT_EQ(Mode()->currentMode(), M::DrugAndDropStart);
    // The 60 comes from the tap in the first half of the test and has to survive the change from
    // board tile to floating tile.
    EXPECT_EQ(scene.controller->drugAndDropObject->data->currentAngle, 60) << "the lifted tile keeps its turn";
    EXPECT_EQ(Count("HexMoveOtherPlace"), 0);
    // HexMoveOtherPlace follows the lift one physics step later, which is why it is counted once
    // before the step and once after.
    driver.PhysicsSteps(1);
    EXPECT_EQ(Count("HexMoveOtherPlace"), 1);
    EXPECT_TRUE(ZoneShown(scene.startCell, board::Side::Left));
}

TEST_F(PlacementScenario, ALiftedTileDroppedOnAPlaceStaysThereAsTheNewUnconfirmedTile) {
    HexOfWorld* first = DropOn(board::Side::Right);
    ASSERT_TRUE(first);
    // The reference becomes empty when the tile is destroyed, while the raw pointer keeps its old
    // value and could not show that.
    platform::Ref<HexOfWorld> firstRef(first);
    driver.PhysicsSteps(1);
    Tap(scene.ScreenOf(first->transform()->position()));  // turned once
    driver.Seconds(0.5);

    events.clear();
    Drag(scene.ScreenOf(first->transform()->position()), [this] { return PlaceBeyond(board::Side::Left); }, 20);
    HexOfWorld* second = BuildingCellDetection::lastCreatedCell.get();
    ASSERT_TRUE(second);
    EXPECT_FALSE(firstRef) << "the lifted tile left the board";
    EXPECT_NEAR(glm::distance(second->transform()->position(), Vector3(-1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(second->data->currentAngle, 60);
    EXPECT_EQ(Mode()->currentMode(), M::EditCell);
    EXPECT_TRUE(PlaceButtonShown());
    EXPECT_FALSE(scene.controller->drugAndDropObject);
    // Leaves time for a late announcement, so the counts of one below also show that nothing was
    // raised twice.
    driver.PhysicsSteps(2);
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    EXPECT_EQ(Count("GhostHexPlaced"), 1);
    EXPECT_EQ(LastCell("GhostHexPlaced"), second);
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 0);
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3);
}

TEST_F(PlacementScenario, ALiftedTileReleasedOnNothingGoesBackToTheHand) {
    HexOfWorld* first = DropOn(board::Side::Right);
    ASSERT_TRUE(first);
    driver.PhysicsSteps(1);

    events.clear();
    Drag(scene.ScreenOf(first->transform()->position()), [this] { return EmptyGround(); }, 20);
    driver.PhysicsSteps(2);
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
    EXPECT_FALSE(scene.controller->drugAndDropObject);
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(PlaceButtonShown());
    EXPECT_EQ(Count("GhostHexPlaced"), 0);
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3);
    EXPECT_EQ(scene.currentPicture->hex->data->nameId, "bend");
    // Both touch flags have to be down again, so that the next touch starts fresh and is not taken
    // for a continuation of this one.
    EXPECT_FALSE(scene.controller->isClickOnPlacedCell);
    EXPECT_FALSE(scene.controller->isMoved);
}

TEST_F(PlacementScenario, ReleasingANewTileOnNothingDiscardsTheWaitingOne) {
    HexOfWorld* first = DropOn(board::Side::Right);
    ASSERT_TRUE(first);
    platform::Ref<HexOfWorld> firstRef(first);
    driver.PhysicsSteps(1);
    events.clear();
    Drag(ZoneCenter(), EmptyGround());
    // The new tile was dropped on no place, yet the one already waiting is given up as well, so
    // the board ends with no unconfirmed tile.
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    EXPECT_EQ(LastCell("CurrentHexDestroyed"), first);
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(PlaceButtonShown());
    driver.Frame();
    EXPECT_FALSE(firstRef) << "gone at the end of the frame";
}

TEST_F(PlacementScenario, ASecondDropDiscardsTheOlderTileBeforeTheNewOneIsPlaced) {
    HexOfWorld* first = DropOn(board::Side::Right);
    ASSERT_TRUE(first);
    driver.PhysicsSteps(1);
    // Clearing here leaves only the second drop's events, so the EditCell entry found below cannot
    // be the one from the first drop.
    events.clear();
    HexOfWorld* second = DropOn(board::Side::Left);
    ASSERT_TRUE(second);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    EXPECT_EQ(LastCell("CurrentHexDestroyed"), first);
    const auto names = Names(true);
    const auto destroyed = std::find(names.begin(), names.end(), "CurrentHexDestroyed");
    const auto edit = std::find(names.begin(), names.end(), "Mode:EditCell");
    // The older tile must be gone before the mode says that a tile is being edited; otherwise
    // listeners could take the old one for the tile in question.
    EXPECT_LT(destroyed, edit);
    driver.PhysicsSteps(1);
    EXPECT_EQ(LastCell("GhostHexPlaced"), second);
}

TEST_F(PlacementScenario, AReleaseWithAnExhaustedDeckIsIgnored) {
    HexOfWorld* waiting = DropOn(board::Side::Right);
    ASSERT_TRUE(waiting);
    // An index equal to the deck's size means that no tile is left to deal.
    Deck()->currentIndex = static_cast<int32_t>(Deck()->hexesInDeck.size());
    // Puts the controller in the state it has after a drag has left the zone, so the direct call
    // below acts like the end of a real drag.
    scene.controller->isDrugAndDropZone = true;
    events.clear();
    scene.controller->DrugAndDropRelesed(PlaceBeyond(board::Side::Left));
    // The drag flag is cleared even though the release is ignored, and the waiting tile stays
    // where it is.
    EXPECT_FALSE(scene.controller->isDrugAndDropZone);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(BuildingCellDetection::lastCreatedCell.get(), waiting);
}

TEST_F(PlacementScenario, ATapOnTheZoneAtOnePixelRaisesNoReleaseAndLeavesTheDragMode) {
    // The press enters the drag mode and the release at the same point has to leave it again
    // without being treated as a drop.
    Tap(ZoneCenter());
    EXPECT_EQ(Count("DrugAndDropRelesed"), 0);
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(scene.controller->drugAndDropObject);
}

TEST_F(PlacementScenario, BonusModesRouteTapsInsteadOfTurning) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    const Vector2 on = scene.ScreenOf(tile->transform()->position());

    events.clear();
    // In this mode the same tap that would turn the tile selects it instead, so its angle stays 0.
    Mode()->setCurrentMode(M::BonusAction);
    Tap(on);
    EXPECT_EQ(Count("HexSelectedBonusMode"), 1);
    EXPECT_EQ(LastCell("HexSelectedBonusMode"), tile);
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 0);
    EXPECT_EQ(tile->data->currentAngle, 0);

    Mode()->setCurrentMode(M::BonusOverlaySelectHex);
    events.clear();
    Press(on);
    // One pixel to the left is already a swipe here; the 10 pixel limit for lifting a tile does
    // not apply in this mode.
    Release(on - Vector2(1.0f, 0.0f));
    EXPECT_EQ(Names(), std::vector<std::string>{"HexSwipeLeft"});
    EXPECT_EQ(LastCell("HexSwipeLeft"), tile);
    events.clear();
    Press(EmptyGround());
    Release(EmptyGround() + Vector2(30.0f, 0.0f));
    EXPECT_EQ(Names(), std::vector<std::string>{"HexSwipeRight"});
    // The swipe began on empty ground, so it carries no cell. The name check above shows that the
    // event was raised, which a null result alone would not.
    EXPECT_EQ(LastCell("HexSwipeRight"), nullptr);
}

TEST_F(PlacementScenario, ATapOnNothingWhileATileWaitsDiscardsIt) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    events.clear();
    Tap(EmptyGround());
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    // A tap on nothing also closes the bonus screen, besides discarding the tile and going back to
    // camera control.
    EXPECT_EQ(Count("HideBonusScreen"), 1);
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
}

TEST_F(PlacementScenario, AnArmedBonusLocksTheZone) {
    // False locks the hand tile, so the whole drag below must pass without entering the drag mode
    // or raising a release.
    bonuses::UIBonusesPanel::StatusUIHexPreviewCurrentEvent.Invoke(false);
    Drag(ZoneCenter(), PlaceBeyond(board::Side::Right));
    EXPECT_NE(Mode()->currentMode(), M::DrugAndDropStart);
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
    EXPECT_EQ(Count("DrugAndDropRelesed"), 0);

    // The same kind of drag works again once the lock is lifted, which shows that the lock alone
    // stopped the first one.
    bonuses::UIBonusesPanel::StatusUIHexPreviewCurrentEvent.Invoke(true);
    EXPECT_TRUE(DropOn(board::Side::Right));
}

// A plain tap on the unconfirmed tile leaves the touch flag set, so the next touch that moves far
// enough lifts the tile wherever it began.
TEST_F(PlacementScenario, AfterATapTheNextMovingTouchLiftsTheTileFromAnywhere) {
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    Tap(scene.ScreenOf(tile->transform()->position()));
    driver.Seconds(0.5);
    events.clear();
    Press(EmptyGround());
    // Eleven pixels is just over the limit of 10, and the direction is vertical, so the distance
    // counts and not only sideways movement.
    MoveTo(EmptyGround() + Vector2(0.0f, 11.0f));
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1);
    EXPECT_TRUE(scene.controller->drugAndDropObject);
    EXPECT_EQ(Mode()->currentMode(), M::DrugAndDropStart);
    Release(EmptyGround() + Vector2(0.0f, 11.0f));
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(scene.controller->isClickOnPlacedCell);
}

TEST_F(PlacementScenario, AFingerDragsTheTileOutOfTheZoneLikeTheMouse) {
    const Vector2 from = ZoneCenter();
    devices().FingerDown(1, from);
    driver.Frame();
    EXPECT_EQ(Mode()->currentMode(), M::DrugAndDropStart);
    for (int i = 1; i <= 8; ++i) {
        // The target is looked up again for each frame, as in the mouse drag, because the camera
        // may move on the way.
        devices().FingerMove(1, from + (PlaceBeyond(board::Side::TopRight) - from) * (i / 8.0f));
        driver.Frame();
    }
    EXPECT_TRUE(scene.controller->drugAndDropObject);
    devices().FingerUp(1, PlaceBeyond(board::Side::TopRight));
    driver.Frame();
    HexOfWorld* tile = BuildingCellDetection::lastCreatedCell.get();
    ASSERT_TRUE(tile);
    // The top right place is one unit away at 60 degrees: cos 60 is 0.5 along x and sin 60 is
    // 0.866 along z.
    EXPECT_NEAR(glm::distance(tile->transform()->position(), Vector3(0.5f, 0.0f, 0.8660254f)), 0.0f, 1e-4f);
    EXPECT_EQ(Mode()->currentMode(), M::EditCell);
    // Lifting the finger ends the drag and must not count as a tap on the tile just put down.
    EXPECT_EQ(Count("CurrentHexFinishRotation"), 0);
}

TEST_F(PlacementScenario, DroppingOnABoardTileAsksForAnOverlayAndThenIdles) {
    HexOfWorld* waiting = DropOn(board::Side::Right);
    ASSERT_TRUE(waiting);
    driver.PhysicsSteps(1);
    // The aim point of the drag depends on the camera, so the drag starts only after the camera
    // has come to rest.
    driver.Seconds(1.0);  // the camera settles on the new tile

    std::vector<std::pair<std::string, std::string>> requests;
    platform::GameObject* carried = nullptr;
    auto token = BuildingCellDetection::OnHexDropedOverOtherHex.Subscribe(
        [&](BuildingCellDetection::DataPtr onField, BuildingCellDetection::DataPtr dragged) {
            requests.emplace_back(onField->nameId, dragged->nameId);
            carried = onField->gameObject.get();
        });
    events.clear();
    Drag(ZoneCenter(), [this] { return scene.ScreenOf(scene.startCell->transform()->position()); });
    BuildingCellDetection::OnHexDropedOverOtherHex.Unsubscribe(token);

    ASSERT_EQ(requests.size(), 1u);
    // The first name is the tile lying on the board and the second the one dragged onto it;
    // swapping them would ask for the overlay the wrong way round.
    EXPECT_EQ(requests[0], std::make_pair(std::string("river-mouth"), std::string("bend")));
    // The data handed out must lead back to the real tile on the board, not to a copy without an
    // object.
    EXPECT_EQ(carried, scene.startCell->gameObject());
    EXPECT_EQ(Count("CurrentHexDestroyed"), 1) << "the waiting tile is discarded";
    EXPECT_EQ(Mode()->currentMode(), M::CameraControl);
    EXPECT_FALSE(BuildingCellDetection::lastCreatedCell);
}

TEST_F(PlacementScenario, TheCameraSlidesWithoutTiltingOnlyWhenTheNewTileIsOutOfSight) {
    platform::Transform* cam = scene.camera->transform();
    const Vector3 home = cam->position();
    const platform::Quaternion homeRotation = cam->rotation();
    struct Case {
        const char* what;
        Vector3 cameraAt;  // where the player left the camera before the drop
        board::Side side;
        bool slides;
    };
    for (const Case& c : {Case{"tile in sight", home, board::Side::Right, false},
                          Case{"tile low, under the tray", home + Vector3(0.0f, 0.0f, 2.5f), board::Side::Left, true}}) {
        cam->SetPosition(c.cameraAt);
        HexOfWorld* tile = DropOn(c.side);
        ASSERT_TRUE(tile) << c.what;
        // Taken before the camera is given time to move, so the viewport checks below follow one
        // fixed point on the board.
        const Vector3 at = tile->transform()->position();
        driver.Seconds(1.0);
        // The rotation is compared with the one from the start of the test, so a small tilt in one
        // case would also show in the next.
        EXPECT_LT(platform::QuaternionAngle(cam->rotation(), homeRotation), 0.01f) << c.what << ": the view never tilts";
        EXPECT_NEAR(cam->position().y, c.cameraAt.y, 1e-3f) << c.what;
        // Travel of more than half a unit counts as a slide; anything smaller is treated as
        // staying put.
        EXPECT_EQ(glm::distance(cam->position(), c.cameraAt) > 0.5f, c.slides) << c.what;
        const Vector3 v = scene.camera->WorldToViewportPoint(at);
        // Viewport y runs from 0 at the bottom to 1 at the top. The tile must lie between the
        // strip kept for the tray and the one kept at the top.
        EXPECT_GT(v.y, input::CameraBoardBounds::kBottomShare) << c.what << ": the tile stays above the tray";
        EXPECT_LT(v.y, 1.0f - input::CameraBoardBounds::kTopShare) << c.what;

        // Confirmed, the tile stays in sight: the camera does not go back to hide it.
        scene.controller->OnOkay();
        driver.Seconds(2.0);
        EXPECT_NEAR(scene.camera->WorldToViewportPoint(at).y, v.y, 1e-3f) << c.what;
    }
}

// The tutorial's placement hooks, with a running tutorial of ten screens.
class PlacementTutorial : public PlacementScenario {
protected:
    // The tutorial is created before the scene so that the board finds it running when it starts.
    // Its ten screens are empty objects, enough for the current screen number to move through.
    void BeforeScene() override {
        tutorial = platform::GameObject::Create("Tutorial")->AddComponent<screens::Tutorial>();
        for (int i = 0; i < 10; ++i) tutorial->screens.emplace_back(platform::GameObject::Create("Screen"));
        tutorial->isTutorial = true;
        tutorial->screenIndexBeforeMistakeInLevel1 = 3;
    }
    void SetUp() override {
        PlacementScenario::SetUp();
        // The tests steer the tutorial through this pointer, so it has to be the same object that
        // the placement code reaches through Instance().
        ASSERT_EQ(screens::Tutorial::Instance(), tutorial);
        // These events carry a side type and the number of tiles left, which Note has no overload
        // for, so they go to a list of their own.
        auto on = [this](auto& event, std::string name) {
            auto token = event.Subscribe([this, name](HexOfWorld* cell, board::HexSideData::SideType type, int32_t left) {
                chainTests.push_back({name, cell, type, left});
            });
            unsubscribers.push_back([&event, token] { event.Unsubscribe(token); });
        };
        on(BuildingCellDetection::CheckingForPresenceOfChainEvent, "Chain");
        // The first letter of this event's name is a Cyrillic one, so the name typed with a Latin
        // C does not compile.
        on(BuildingCellDetection::СheckLevel1CompletedEvent, "Level1");
    }
    // Puts the hand tile right of the start, turned to fit, and confirms it.
    HexOfWorld* PlaceFitting() {
        HexOfWorld* tile = DropOn(board::Side::Right);
        // Null tells the caller that the drop itself failed. A tile is returned even if the
        // confirmation was refused, so the caller must also check that no tile is left waiting.
        if (!tile) return nullptr;
        driver.PhysicsSteps(1);
        Tap(scene.ScreenOf(tile->transform()->position()));
        driver.Seconds(0.5);
        scene.controller->OnOkay();
        return tile;
    }
    struct ChainTest {
        std::string event;
        HexOfWorld* cell;
        board::HexSideData::SideType type;
        int32_t left;
    };
    screens::Tutorial* tutorial = nullptr;
    std::vector<ChainTest> chainTests;
};

TEST_F(PlacementTutorial, TheFirstScreensKeepThePlaceButtonForTheTutorialToShow) {
    Settings()->currentMissionIndex = 0;
    tutorial->currentScreen = 0;
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    // The drop advances the tutorial from screen 0 to 1 but leaves the button hidden, unlike a
    // drop outside the tutorial.
    EXPECT_EQ(tutorial->currentScreen, 1) << "the drop moves the tutorial on";
    EXPECT_FALSE(PlaceButtonShown());
    driver.PhysicsSteps(1);
    Tap(scene.ScreenOf(tile->transform()->position()));  // a left turn cues the button on the first screens
    EXPECT_TRUE(PlaceButtonShown());
    driver.Seconds(0.5);
    scene.controller->OnOkay();
    EXPECT_FALSE(PlaceButtonShown()) << "hidden after a confirmation even when the tutorial showed it";
    // Three tiles were dealt and one is confirmed, so two are left and no chain test is due yet.
    EXPECT_TRUE(chainTests.empty()) << "tiles are left";
}

TEST_F(PlacementTutorial, TheLastTileOfEachTutorialMissionAsksForItsChainTest) {
    struct Case {
        int mission;
        int tilesDealt;
        std::vector<std::pair<std::string, int>> expected;  // event and tiles left
        board::HexSideData::SideType type;
    };
    // Each row confirms one tile, so the number left is the number dealt minus one. The second
    // mission asks with one tile left and again with none; mission 8 asks with none left but not
    // with two, as the last row shows.
    const Case cases[] = {
        {0, 1, {{"Level1", 0}}, board::HexSideData::SideType::City},
        {1, 2, {{"Chain", 1}}, board::HexSideData::SideType::City},
        {1, 1, {{"Chain", 0}}, board::HexSideData::SideType::City},
        {8, 1, {{"Chain", 0}}, board::HexSideData::SideType::River},
        {8, 3, {}, board::HexSideData::SideType::River},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        // If an earlier case ended with a tile still waiting, going back to camera mode discards
        // it before the deck is replaced.
        if (BuildingCellDetection::lastCreatedCell) scene.controller->EnterCameraMode();
        Settings()->currentMissionIndex = c.mission;
        // The old tiles and the index both go before new ones are added, so the count left is
        // exactly what this case deals.
        Deck()->hexesInDeck.clear();
        Deck()->currentIndex = 0;
        Deck()->AddHexes(c.tilesDealt);
        Deck()->startHexAmount = c.tilesDealt;
        // Screen 5 is the common starting point, so the check below can tell a step to 6 from no
        // step at all.
        tutorial->currentScreen = 5;
        chainTests.clear();
        HexOfWorld* tile = PlaceFitting();
        ASSERT_TRUE(tile);
        // An empty reference shows that the confirmation was accepted. Without this, a refused
        // tile would look like a missing chain test.
        ASSERT_FALSE(BuildingCellDetection::lastCreatedCell);
        std::vector<std::pair<std::string, int>> seen;
        for (const auto& t : chainTests) {
            seen.emplace_back(t.event, t.left);
            EXPECT_EQ(t.cell, tile);
            EXPECT_EQ(t.type, c.type);
        }
        EXPECT_EQ(seen, c.expected);
        // The river mission's first tile moves the tutorial on.
        EXPECT_EQ(tutorial->currentScreen, c.mission == 8 ? 6 : 5);
        // The events are not cleared between cases, so this covers all the cases run so far.
        EXPECT_EQ(Count("LoseGame"), 0) << "the tutorial never loses";
        // Clear the board for the next case: the confirmed tile leaves.
        platform::Destroy(tile->gameObject());
        driver.Frame();
        driver.PhysicsSteps(1);
        // Comes last, after the frame that destroys the tile and a physics step, so the start tile
        // no longer meets it as a neighbour and its right side is free for the next case.
        scene.startCell->UpdateNeightbours();
    }
}

TEST_F(PlacementTutorial, TheBoardOfTheSecondMissionMovesTheTutorialOnWhenItStarts) {
    tutorial->currentScreen = 2;
    Settings()->currentMissionIndex = 1;
    // The scene from SetUp was built with other settings, so a second one is built now that the
    // screen and mission are in place.
    PlacementScene::Build({.startTile = start});
    driver.Frame();
    EXPECT_EQ(tutorial->currentScreen, 3);
}

// The parameters are the game style, whether the mission's goals are already met, and whether
// confirming the last tile should lose the game.
class PlacementLoseCheck : public PlacementScenario,
                           public ::testing::WithParamInterface<std::tuple<board::GameStyle, bool, bool>> {};

// Confirming the last tile loses a map mission whose goals are unmet, after the announcement.
TEST_P(PlacementLoseCheck, OnlyAnUnmetMapMissionIsLostOnItsLastTile) {
    const auto [style, missionCompleted, expectLose] = GetParam();
    Settings()->currentGameMode = style;
    // Cutting the deck to one tile makes the next confirmation the last. The deck is changed
    // directly, so its display and data have to be refreshed by the call that follows.
    Deck()->hexesInDeck.resize(1);
    Deck()->UpdateHexUIAndData();
    // Raises the signal that the quests are done, without having to play them through.
    if (missionCompleted) chains::QuestsTracker::IsMissionCompletedEvent.Invoke(true);
    HexOfWorld* tile = DropOn(board::Side::Right);
    ASSERT_TRUE(tile);
    driver.PhysicsSteps(1);
    Tap(scene.ScreenOf(tile->transform()->position()));
    driver.Seconds(0.5);
    events.clear();
    scene.controller->OnOkay();
    EXPECT_EQ(Count("LoseGame"), expectLose ? 1 : 0);
    if (expectLose) {
        const auto names = Names();
        // Listeners to the new tile have to run first, since the tile just placed may still change
        // the state of the game before the loss is announced.
        EXPECT_LT(std::find(names.begin(), names.end(), "NewHexAddedToBoard"),
                  std::find(names.begin(), names.end(), "LoseGame"));
    }
    driver.Frame();
    EXPECT_FALSE(scene.handPanelObject->activeSelf()) << "no tile left: the hand panel hides";
    // One added tile brings the panel back within the call itself; no frame is run in between.
    Deck()->AddHexes(1);
    EXPECT_TRUE(scene.handPanelObject->activeSelf());
}

// Compared with the first row, the second changes only the completed flag and the third only the
// style, so each shows that its condition alone prevents the loss.
INSTANTIATE_TEST_SUITE_P(Styles, PlacementLoseCheck,
                         ::testing::Values(std::make_tuple(board::GameStyle::GlobalMapMission, false, true),
                                           std::make_tuple(board::GameStyle::GlobalMapMission, true, false),
                                           std::make_tuple(board::GameStyle::FreeMode, false, false)));

// With bits 5 and 9 set the answer is 5. Bit 31 checks the top of the range, and an empty mask
// gives -1, which is not a usable layer.
TEST(UIHexPreviewLayer, TheLowestLayerOfTheMaskIsUsed) {
    EXPECT_EQ(board::UIHexPreview::GetSelectedLayer((1u << 5) | (1u << 9)), 5);
    EXPECT_EQ(board::UIHexPreview::GetSelectedLayer(1u << 31), 31);
    EXPECT_EQ(board::UIHexPreview::GetSelectedLayer(0u), -1);
}

}  // namespace
}  // namespace hexmoor::test

namespace hexmoor::test {
namespace {

// Uses the board fixture directly, because the scenario fixture always hands the scene a start
// tile.
class PlacementSceneBuild : public BoardFixture {};

// Without a given start tile the scene's start spawner lays one from the tile set at the origin.
TEST_F(PlacementSceneBuild, TheStartSpawnerLaysTheFirstTileAndTheDeckIsDealt) {
    platform::PlayerPrefs::SetInt("IsTutorial", -1);
    Mode()->Init();
    Settings()->currentGameMode = board::GameStyle::FreeMode;
    // The set holds one kind, so the tile laid by the spawner is known whichever one it picks.
    Settings()->freeModeHexes = {UniformTile("meadow", SideType::Field)};
    Deck()->startHexAmount = 5;
    PlacementScene scene = PlacementScene::Build({});
    driver.Frames(2);
    int atOrigin = 0;
    // The pictures of the hand tiles are cells of the same type, so the search is narrowed to what
    // lies at the origin.
    for (HexOfWorld* cell : platform::FindObjectsOfType<HexOfWorld>())
        if (glm::length(cell->transform()->position()) < 1e-4f) {
            ++atOrigin;
            EXPECT_EQ(cell->data->nameId, "meadow");
        }
    EXPECT_EQ(atOrigin, 1);
    // Five were dealt and five are left, so the start tile does not come out of the player's deck.
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 5);
    EXPECT_EQ(Deck()->currentHex.get(), scene.currentPicture);
    EXPECT_EQ(Deck()->textHexsLeft.get(), scene.counter);
    EXPECT_TRUE(scene.handPanelObject->activeSelf());
    EXPECT_FALSE(scene.placeButton->gameObject()->activeSelf()) << "the Place button starts hidden";
}

}  // namespace
}  // namespace hexmoor::test
