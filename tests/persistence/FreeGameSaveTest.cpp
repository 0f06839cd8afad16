// The free-game save: slots written while playing, edited by removals, swaps, overlays and closed
// quests, erased by a new game, and rebuilt tile by tile in a fresh game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cmath>
#include <set>

#include "chains/ChainsFixture.h"
#include "board/StartHexSpawner.h"
#include "chains/Overlay.h"
#include "chains/Traffic.h"
#include "persistence/DeleteFreeGameSaves.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveDataHex.h"
#include "persistence/SaveDataTransport.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/UIScreenFreeGamePopup.h"

namespace hexmoor::test {
namespace {

using persistence::PrefsKeys;
using persistence::SaveLoadFreeGame;
using platform::CompoundPrefs;
using platform::Log;
using platform::LogLevel;
using platform::PlayerPrefs;
using platform::Quaternion;
using platform::Vector3;

class FreeGameSave : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        PlayerPrefs::SetInt("IsTutorial", -1);
        Settings()->currentGameMode = board::GameStyle::FreeMode;
        Settings()->freeModeHexes = {road, river, forest, blank};
        // A road tile is worth 2 points to a road chain: three in a row meet this quest.
        roadQuest = Quest("road-6", SideType::Road, 6, 2);
        Deck()->quests[SideType::River] = {Quest("river-5", SideType::River, 5)};
        Deck()->quests[SideType::Road] = {roadQuest};
        Deck()->startHexAmount = 10;
        Deck()->startQuestsAmount = 1;
        // The new-game action: an empty save with the counter at 0.
        PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, 0);
        Deck()->Init();
        save = NewSave();
        driver.Frame();
    }

    SaveLoadFreeGame* NewSave() {
        auto* object = platform::GameObject::Create("FreeGameSave");
        auto* component = object->AddComponent<SaveLoadFreeGame>();
        component->parentCell = CellTemplate(blank);
        component->chainDetection = chains;
        return component;
    }

    // Lays a tile as the player does: put down, announced, confirmed; the save runs one frame later.
    HexOfWorld* Play(const board::CellOfWorldDataConfig* kind, int q, int r, int angle = 0,
                     chains::QuestHexDataConfig* quest = nullptr) {
        HexOfWorld* cell = Lay(kind, q, r, angle);
        if (quest) cell->MakeQuestHex(quest);
        Settle();
        BuildingCellDetection::lastCreatedCell = cell;
        BuildingCellDetection::OnGhostHexPlaced.Invoke(cell);
        driver.PhysicsSteps(1);
        Confirm(cell);
        driver.Frame();
        return cell;
    }

    // Leaves the game scene and starts it again, as continuing a free game does: the configuration
    // assets and the preferences stay, every scene object goes.
    void ReloadGameScene() {
        laid.clear();
        BuildingCellDetection::lastCreatedCell.Reset();
        platform::Engine::Get().ReplaceActiveScene("Game", 2);
        auto* scene = platform::GameObject::Create("Chains");
        chains = scene->AddComponent<chains::ChainDetection>();
        quests = scene->AddComponent<chains::QuestsTracker>();
        quests->containerHexTask = platform::GameObject::Create("Tasks");
        quests->hexTaskGameUI = std::make_shared<platform::Template>("task", [](platform::GameObject& root) {
            root.AddComponent<chains::HexTaskGameUI>();
        });
        score = platform::GameObject::Create("Score")->AddComponent<chains::UIChainsScoresTracker>();
        Deck()->Init();
        save = NewSave();
    }

    static std::optional<Vector3> StoredPosition(int slot) {
        if (!PlayerPrefs::HasKey(PrefsKeys::SlotPosition(slot))) return std::nullopt;
        return CompoundPrefs::GetVector3(PrefsKeys::SlotPosition(slot));
    }
    static bool SlotPresent(int slot) { return PlayerPrefs::HasKey(PrefsKeys::SlotId(slot)); }
    static void WriteSlot(int slot, const std::string& id, Vector3 position, int angle = 0) {
        PlayerPrefs::SetString(PrefsKeys::SlotId(slot), id);
        CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(slot), position);
        CompoundPrefs::SetQuaternion(PrefsKeys::SlotHexPrefabRotation(slot), platform::kIdentityRotation);
        PlayerPrefs::SetInt(PrefsKeys::SlotHexCurrentAngle(slot), angle);
    }
    HexOfWorld* Restored(const Vector3& at) const {
        for (const auto& cell : save->newHexes)
            if (cell && glm::distance(cell->transform()->position(), at) < 1e-4f) return cell.get();
        return nullptr;
    }
    static std::vector<std::string> FreeGameKeys() {
        std::vector<std::string> out;
        for (const std::string& key : PlayerPrefs::Keys())
            if (key != "IsTutorial" && key != "ScoreInFreeGame") out.push_back(key);
        return out;
    }

    chains::QuestHexDataConfig* roadQuest = nullptr;
    SaveLoadFreeGame* save = nullptr;
};

TEST_F(FreeGameSave, EveryLaidTileFillsTheNextSlotWithItsKindPlaceModelTurnAndQuest) {
    HexOfWorld* first = Play(road, 1, 0);
    HexOfWorld* second = Play(road, 2, 0, 0, roadQuest);
    HexOfWorld* third = Lay(river, 0, 1, 180);
    // The model's own rotation is stored as it stands, whatever the turn of the record.
    const Quaternion tilted = platform::QuaternionFromEuler({0.0f, 30.0f, 0.0f});
    third->model()->transform()->SetRotation(tilted);
    Settle();
    Confirm(third);
    driver.Frame();

    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 3);
    EXPECT_EQ(save->currentHexIndex, 3);
    EXPECT_EQ(PlayerPrefs::GetString("1 ID"), "road");
    EXPECT_EQ(PlayerPrefs::GetString("2 ID"), "road");
    EXPECT_EQ(PlayerPrefs::GetString("3 ID"), "river");
    EXPECT_EQ(PlayerPrefs::GetString("1 Position"), CompoundPrefs::ToJson(first->transform()->position()));
    EXPECT_EQ(CompoundPrefs::GetVector3("2 Position"), second->transform()->position());
    EXPECT_EQ(PlayerPrefs::GetInt("3 HexCurrentAngle"), 180);
    const Quaternion stored = CompoundPrefs::GetQuaternion("3 HexPrefabRotation");
    EXPECT_NEAR(std::abs(glm::dot(stored, tilted)), 1.0f, 1e-5f);
    EXPECT_EQ(PlayerPrefs::GetString("2 QuestID"), "road-6");
    EXPECT_FALSE(PlayerPrefs::HasKey("1 QuestID"));
    // Exactly the slot keys, the counter and the tiles left: nothing else is written for a laid tile.
    std::vector<std::string> expected = {"CurrentHexIndex", "RemainsNumberHexes"};
    for (int n = 1; n <= 3; ++n)
        for (const char* suffix : {" ID", " Position", " HexPrefabRotation", " HexCurrentAngle"})
            expected.push_back(std::to_string(n) + suffix);
    expected.push_back("2 QuestID");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FreeGameKeys(), expected);
    // The save components removed themselves.
    driver.Frame();
    for (HexOfWorld* cell : {first, second, third}) EXPECT_FALSE(cell->GetComponent<persistence::SaveDataHex>());
}

TEST_F(FreeGameSave, TilesLaidWithinOneFrameTakeTheirOwnSlots) {
    HexOfWorld* a = Lay(road, 1, 0);
    HexOfWorld* b = Lay(forest, 0, 1);
    Settle();
    Confirm(a);
    Confirm(b);
    driver.Frame();
    EXPECT_EQ(PlayerPrefs::GetString("1 ID"), "road");
    EXPECT_EQ(PlayerPrefs::GetString("2 ID"), "forest");
    EXPECT_EQ(CompoundPrefs::GetVector3("2 Position"), b->transform()->position());
}

TEST_F(FreeGameSave, AFreshGameSceneRebuildsTheBoardTileByTileWithQuestsScoreAndDeck) {
    Play(road, 1, 0);
    Play(road, 2, 0, 0, roadQuest);
    const Quaternion tilted = platform::QuaternionFromEuler({0.0f, -45.0f, 0.0f});
    HexOfWorld* turned = Lay(river, 0, 1, 180);
    turned->model()->transform()->SetRotation(tilted);
    Settle();
    Confirm(turned);
    driver.Frame();
    // What the scene's close and the score panel store.
    PlayerPrefs::SetInt("RemainsNumberHexes", 7);
    const int scoreBefore = score->scores();

    std::vector<int64_t> chainSearchSteps;
    auto listening = Listen(SaveLoadFreeGame::CheckingСhainNewHexEvent,
                            [&](HexOfWorld*) { chainSearchSteps.push_back(platform::Time::physicsStepCount); });
    ReloadGameScene();
    driver.Frame();  // the save's first run rebuilds the board within this step

    ASSERT_EQ(save->newHexes.size(), 3u);
    EXPECT_TRUE(chainSearchSteps.empty()) << "chains are searched on the following physics steps";
    HexOfWorld* r1 = Restored(At(1, 0));
    HexOfWorld* r2 = Restored(At(2, 0));
    HexOfWorld* r3 = Restored(At(0, 1));
    ASSERT_TRUE(r1 && r2 && r3);
    EXPECT_EQ(r1->gameObject()->name(), "Hex road");
    EXPECT_EQ(r3->data->nameId, "river");
    EXPECT_EQ(r3->data->currentAngle, 180);
    EXPECT_EQ(r3->currentDataAngle(), 180);
    auto expected = river->data.Copy();
    for (int i = 0; i < 3; ++i) expected->RotateSidesLeft();
    for (board::Side side : board::kAllSides)
        EXPECT_EQ(r3->data->GetSideData(side)->type, expected->GetSideData(side)->type) << board::SideName(side);
    EXPECT_NEAR(std::abs(glm::dot(r3->model()->transform()->rotation(), tilted)), 1.0f, 1e-5f);
    EXPECT_EQ(r3->modelContainer->transform()->childCount(), 1u);
    ASSERT_TRUE(r2->isQuestHex && r2->questData);
    EXPECT_EQ(r2->questData->questID, "road-6");
    EXPECT_FALSE(r1->isQuestHex);
    EXPECT_EQ(quests->questHexes.size(), 1u);
    EXPECT_EQ(quests->hexTasks.size(), 1u);
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 7);
    EXPECT_EQ(score->scores(), scoreBefore);

    driver.PhysicsSteps(3);
    ASSERT_EQ(chainSearchSteps.size(), 3u);
    EXPECT_EQ(chainSearchSteps[1], chainSearchSteps[0] + 1);
    EXPECT_EQ(chainSearchSteps[2], chainSearchSteps[1] + 1);
    auto roadChain = chains->FindLongestChainBySideType(SideType::Road);
    ASSERT_TRUE(roadChain);
    EXPECT_EQ(roadChain->size(), 2u);
    driver.PhysicsSteps(1);
    EXPECT_EQ(r2->questData->currentScore, chains->GetChainScoreForHex(r2, SideType::Road));
    EXPECT_TRUE(r1->isHexNeightbourOfHex(r2));
    // Nothing was written by the restore: the save is the same for the next run.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 3);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// A big board is announced in groups, one physics step apart, and ends with the chains that
// announcing one tile per step gives: the same chains, in the same order, each in the same order.
TEST_F(FreeGameSave, BigBoardsRestoreInGroupsWithTheChainsOfOneTileAStep) {
    const int tiles = 160;
    const board::CellOfWorldDataConfig* kinds[] = {road, road, river, forest, road, blank, river};
    for (int n = 1; n <= tiles; ++n)
        WriteSlot(n, kinds[n % 7]->data.nameId, At((n - 1) % 16 - 8, (n - 1) / 16 - 5), (n % 6) * 60);
    PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, tiles);
    std::vector<int64_t> steps;
    auto listening = Listen(SaveLoadFreeGame::CheckingСhainNewHexEvent,
                            [&](HexOfWorld*) { steps.push_back(platform::Time::physicsStepCount); });
    ReloadGameScene();
    driver.Frame();
    driver.PhysicsSteps(static_cast<int>(SaveLoadFreeGame::kRestoreSteps) + 1);
    ASSERT_EQ(steps.size(), static_cast<size_t>(tiles));
    // Four tiles at each of 40 steps in a row.
    const size_t groups = std::set<int64_t>(steps.begin(), steps.end()).size();
    EXPECT_EQ(groups, 40u);
    EXPECT_EQ(steps.back() - steps.front(), static_cast<int64_t>(groups) - 1);

    // The tracker of one tile a step, fed the same tiles in the same order on the settled board.
    auto* reference = platform::GameObject::Create("Reference")->AddComponent<chains::ChainDetection>();
    for (const auto& cell : save->newHexes) {
        ASSERT_TRUE(cell);
        cell->UpdateNeightbours();
        reference->UpdateChains(cell.get());
    }
    auto describe = [](const chains::ChainDetection& tracker) {
        std::vector<std::string> out;
        for (const auto& [type, list] : tracker.allChains)
            for (const auto& chain : list) {
                std::string line = std::string(board::HexSideData::TypeName(type)) + ":";
                for (const auto& cell : chain->chain) {
                    const Vector3 p = cell ? cell->transform()->position() : Vector3(-99.0f);
                    line += " " + std::to_string(static_cast<int>(std::lround(p.x * 2))) + "," +
                            std::to_string(static_cast<int>(std::lround(p.z * 10)));
                }
                out.push_back(line);
            }
        return out;
    };
    EXPECT_FALSE(describe(*chains).empty());
    EXPECT_EQ(describe(*chains), describe(*reference));
}

TEST_F(FreeGameSave, RemovalEmptiesOneSlotAndNumbersAreNeverReused) {
    std::vector<HexOfWorld*> cells;
    for (int q = 1; q <= 5; ++q) cells.push_back(Play(forest, q, 0));
    ASSERT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 5);
    save->DeleteSaveDataHex(cells[2]);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(SlotPresent(n), n != 3) << n;
    for (const char* suffix : {" Position", " HexPrefabRotation", " HexCurrentAngle"})
        EXPECT_FALSE(PlayerPrefs::HasKey(std::string("3") + suffix));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 5);
    platform::Destroy(cells[2]->gameObject());
    driver.Frame();

    Play(road, 3, 0);
    EXPECT_EQ(PlayerPrefs::GetString("6 ID"), "road");
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 6);
    // A tile the save does not know is ignored.
    HexOfWorld* stranger = Lay(river, -3, 0);
    save->DeleteSaveDataHex(stranger);
    for (int n : {1, 2, 4, 5, 6}) EXPECT_TRUE(SlotPresent(n)) << n;
}

// Slots are matched by board place: a stored position a little off the cell's centre (float noise
// of an older store, a hand edit) still names that cell.
TEST_F(FreeGameSave, ASlotIsFoundByItsPlaceNotByAnExactPosition) {
    std::vector<HexOfWorld*> cells;
    for (int q = 1; q <= 3; ++q) cells.push_back(Play(forest, q, 0));
    CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(2), At(2, 0) + Vector3(0.004f, 0.0f, -0.003f));
    save->DeleteSaveDataHex(cells[1]);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SlotPresent(n), n != 2) << n;
}

TEST_F(FreeGameSave, ASwapOfTwoTilesOfOneKindExchangesExactlyTheirTwoPositions) {
    HexOfWorld* a = Play(forest, 1, 0);
    Play(forest, 2, 0);
    HexOfWorld* c = Play(forest, 3, 0);
    const Vector3 pa = a->transform()->position();
    const Vector3 pc = c->transform()->position();
    // Called before the tiles move: each slot receives its tile's new place.
    save->OverwritingSaveDataHex(a, pc, c, pa);
    EXPECT_EQ(*StoredPosition(1), pc);
    EXPECT_EQ(*StoredPosition(3), pa);
    EXPECT_EQ(*StoredPosition(2), At(2, 0));
    EXPECT_EQ(PlayerPrefs::GetString("1 ID"), "forest");
    // Once moved, each tile is found by its new place: removing one empties its own slot.
    a->transform()->SetPosition(pc);
    c->transform()->SetPosition(pa);
    save->DeleteSaveDataHex(a);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SlotPresent(n), n != 1) << n;
    save->DeleteSaveDataHex(c);
    EXPECT_FALSE(SlotPresent(3));
}

TEST_F(FreeGameSave, AClosedQuestLeavesOnlyItsQuestKeyBehindAndComesBackPlain) {
    Play(road, 1, 0);
    HexOfWorld* questTile = Play(road, 2, 0, 0, roadQuest);
    ASSERT_TRUE(PlayerPrefs::HasKey("2 QuestID"));
    Play(road, 3, 0);  // the road reaches 3 tiles: the quest is completed
    driver.PhysicsSteps(2);
    ASSERT_FALSE(questTile->isQuestHex);
    EXPECT_FALSE(PlayerPrefs::HasKey("2 QuestID"));
    EXPECT_TRUE(SlotPresent(2));
    EXPECT_TRUE(Log::Contains("Удалить сохранение квеста ", LogLevel::Info));

    ReloadGameScene();
    driver.Frame();
    HexOfWorld* restored = Restored(At(2, 0));
    ASSERT_TRUE(restored);
    EXPECT_FALSE(restored->isQuestHex);
    EXPECT_TRUE(quests->questHexes.empty());
}

// The save keeps track of which slots hold a quest: one written after the first quest was closed
// is forgotten in its turn when its own quest closes.
TEST_F(FreeGameSave, QuestsClosedOneAfterAnotherEachForgetTheirOwnKey) {
    Play(road, 1, 0);
    Play(road, 2, 0, 0, roadQuest);
    Play(road, 3, 0);
    driver.PhysicsSteps(2);
    ASSERT_FALSE(PlayerPrefs::HasKey("2 QuestID"));
    HexOfWorld* second = Play(road, 5, 0, 0, roadQuest);
    ASSERT_TRUE(PlayerPrefs::HasKey("4 QuestID"));
    Play(road, 6, 0);
    Play(road, 7, 0);
    driver.PhysicsSteps(2);
    ASSERT_FALSE(second->isQuestHex);
    EXPECT_FALSE(PlayerPrefs::HasKey("4 QuestID"));
    EXPECT_TRUE(SlotPresent(4));
}

// After a restore the slots are known from the store alone: a quest closed on a restored tile
// forgets its own slot's quest, and an open quest elsewhere keeps its own.
TEST_F(FreeGameSave, AQuestClosedOnARestoredTileForgetsOnlyItsOwnSlotsQuest) {
    Play(road, 1, 0);
    Play(road, 2, 0, 0, roadQuest);
    Play(road, 9, 0, 0, roadQuest);
    ReloadGameScene();
    driver.Frame();
    driver.PhysicsSteps(4);
    ASSERT_EQ(quests->questHexes.size(), 2u);
    Play(road, 3, 0);  // the road of the first quest reaches 3 tiles
    driver.PhysicsSteps(2);
    ASSERT_FALSE(Restored(At(2, 0))->isQuestHex);
    EXPECT_FALSE(PlayerPrefs::HasKey("2 QuestID"));
    EXPECT_TRUE(PlayerPrefs::HasKey("3 QuestID"));
    EXPECT_TRUE(Restored(At(9, 0))->isQuestHex);
}

TEST_F(FreeGameSave, AnOverlaidTileKeepsOnlyTheSlotOfItsNewKind) {
    HexOfWorld* cell = Play(road, 1, 0);
    Play(forest, 2, 0);
    // A recipe turned the road into a river in its own cell.
    cell->ChangeModel(river->data.Copy(), cell->model()->transform()->rotation());
    chains::Overlay::OnHexWasOverlayed.Invoke(cell);
    driver.Frame();
    EXPECT_FALSE(SlotPresent(1));
    EXPECT_EQ(PlayerPrefs::GetString("3 ID"), "river");
    EXPECT_EQ(*StoredPosition(3), At(1, 0));

    ReloadGameScene();
    driver.Frame();
    ASSERT_EQ(save->newHexes.size(), 2u);
    EXPECT_EQ(Restored(At(1, 0))->data->nameId, "river");
}

TEST_F(FreeGameSave, ANewGameErasesTheSaveButKeepsTheCounterAndForeignSlots) {
    Play(road, 1, 0);
    Play(road, 2, 0, 0, roadQuest);
    WriteSlot(3, "retired-kind", At(5, 5));  // a kind this version's free play no longer has
    PlayerPrefs::SetInt("CurrentHexIndex", 3);
    PlayerPrefs::SetInt("RemainsNumberHexes", 4);
    PlayerPrefs::SetInt("ScoreInFreeGame", 120);
    PlayerPrefs::SetInt("NumberCars", 2);
    PlayerPrefs::SetInt("NumberTrains", 1);
    PlayerPrefs::SetString("StartHexID", "forest");
    PlayerPrefs::SetInt("StartHexCurrentAngle", 120);
    auto* transport = platform::GameObject::Create("Transport")->AddComponent<persistence::SaveDataTransport>();
    transport->SaveWayPoints("1 Car", {At(1, 0), At(2, 0)});
    transport->SaveWayPoints("2 Car", {At(2, 0)});
    transport->SaveWayPoints("1 Train", {At(1, 0)});
    EXPECT_EQ(CompoundPrefs::GetVector3List("1 Car WayPoints").size(), 2u);

    persistence::DeleteFreeGameSaves::collaborators.deleteRequested = &screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent;
    platform::GameObject::Create("Menu")->AddComponent<persistence::DeleteFreeGameSaves>();
    screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent.Invoke();

    std::vector<std::string> expected = {"3 HexCurrentAngle", "3 HexPrefabRotation", "3 ID", "3 Position",
                                         "CurrentHexIndex"};
    EXPECT_EQ(FreeGameKeys(), expected);
    EXPECT_FALSE(PlayerPrefs::HasKey("ScoreInFreeGame"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 3);

    // The new-game action then stores 0: the next game scene restores nothing.
    PlayerPrefs::SetInt("CurrentHexIndex", 0);
    ReloadGameScene();
    driver.Frame();
    EXPECT_TRUE(save->newHexes.empty());
    // The next laid tile takes slot 1, and the foreign slot's number is not reached yet.
    Play(forest, 1, 0);
    EXPECT_EQ(PlayerPrefs::GetString("1 ID"), "forest");
    EXPECT_FALSE(PlayerPrefs::HasKey("1 QuestID"));
}

TEST_F(FreeGameSave, AStaleQuestKeyDoesNotPassToTheTileThatTakesItsNumber) {
    PlayerPrefs::SetString("1 QuestID", "road-6");  // left by a slot the erase kept
    Play(forest, 1, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("1 QuestID"));
}

TEST_F(FreeGameSave, NoSaveRestoresNothingAndGoesStraightToTheVehicles) {
    int ends = 0;
    auto listening = Listen(SaveLoadFreeGame::AssigningFirstAndLastHexesAfterLoadingGameEvent, [&](HexOfWorld*) { ++ends; });
    PlayerPrefs::DeleteKey("CurrentHexIndex");
    ReloadGameScene();
    driver.Frame();
    EXPECT_TRUE(save->newHexes.empty());
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(FreeGameSave, VehiclesComeBackInTheStepOfTheLastChainSearchWithTheirEndTiles) {
    Play(road, 1, 0);
    Play(road, 2, 0);
    Play(road, 3, 0);
    PlayerPrefs::SetInt("NumberCars", 2);
    CompoundPrefs::SetVector3List("1 Car WayPoints", {At(1, 0), At(2, 0), At(3, 0)});
    // "2 Car WayPoints" is missing: that car cannot be placed.

    std::vector<std::string> order;
    auto a = Listen(SaveLoadFreeGame::CheckingСhainNewHexEvent, [&](HexOfWorld* h) {
        order.push_back("chain " + h->data->nameId + " @" + std::to_string(platform::Time::physicsStepCount));
    });
    auto b = Listen(SaveLoadFreeGame::AssigningFirstAndLastHexesAfterLoadingGameEvent, [&](HexOfWorld* h) {
        order.push_back("end " + std::string(h ? std::to_string(static_cast<int>(h->transform()->position().x)) : "none") +
                        " @" + std::to_string(platform::Time::physicsStepCount));
    });
    ReloadGameScene();
    save->carPrefub = std::make_shared<platform::Template>(
        "car", [](platform::GameObject& root) { root.AddComponent<chains::Traffic>(); });
    driver.Frame();
    driver.PhysicsSteps(3);

    const std::string s0 = std::to_string(platform::Time::physicsStepCount - 2);
    const std::string s1 = std::to_string(platform::Time::physicsStepCount - 1);
    const std::string s2 = std::to_string(platform::Time::physicsStepCount);
    const std::vector<std::string> expected = {"chain road @" + s0, "chain road @" + s1, "chain road @" + s2,
                                               "end 3 @" + s2, "end 1 @" + s2};
    EXPECT_EQ(order, expected);
    platform::GameObject* car = platform::Engine::Get().Find("1 Car");
    ASSERT_TRUE(car);
    EXPECT_EQ(car->transform()->position(), At(1, 0));
    EXPECT_FALSE(platform::Engine::Get().Find("2 Car"));
    EXPECT_TRUE(Log::Contains("\"2 Car WayPoints\" holds no route of two way points", LogLevel::Warning));
    // The car drives its stored route from its first point, and the count names only it now.
    const auto* traffic = car->GetComponent<chains::Traffic>();
    EXPECT_EQ(traffic->wayPoints, (std::vector<platform::Vector3>{At(1, 0), At(2, 0), At(3, 0)}));
    EXPECT_TRUE(traffic->isMoveTransport);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberCars"), 1);
    // The restored car takes a tile laid at its end, and its road gets no second car.
    chains->carPrefub = save->carPrefub;
    BuildingCellDetection::DefiningChainForTransportEvent.Invoke(Play(road, 4, 0));
    EXPECT_EQ(traffic->wayPoints.size(), 4u);
    EXPECT_EQ(chains->cars.size(), 1u);
}

TEST_F(FreeGameSave, MissionGamesNeitherSaveNorRestore) {
    Play(road, 1, 0);
    Settings()->currentGameMode = board::GameStyle::GlobalMapMission;
    Play(road, 2, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 1);
    ReloadGameScene();
    driver.Frame();
    EXPECT_TRUE(save->newHexes.empty());
}

// A damaged slot 2 between two sound ones: the slot is skipped (or read with a fallback), the game
// goes on, and nothing is deleted from the store.
struct CorruptCase {
    const char* name;
    std::function<void()> damage;
    bool slotRestored;
    const char* logged;  // a fragment of the warning, or empty for none
};

class FreeGameSaveCorrupt : public FreeGameSave, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(FreeGameSaveCorrupt, ADamagedSlotIsReportedAndTheRestOfTheBoardComesBack) {
    Play(road, 1, 0);
    Play(road, 2, 0, 0, roadQuest);
    Play(road, 3, 0);
    GetParam().damage();
    const std::vector<platform::PrefsEntry> before = PlayerPrefs::Entries();
    Log::Clear();

    ReloadGameScene();
    driver.Frame();
    driver.PhysicsSteps(4);
    EXPECT_TRUE(Restored(At(1, 0)));
    EXPECT_TRUE(Restored(At(3, 0)));
    EXPECT_EQ(Restored(At(2, 0)) != nullptr, GetParam().slotRestored);
    if (*GetParam().logged) {
        EXPECT_TRUE(Log::Contains(GetParam().logged, LogLevel::Warning)) << GetParam().logged;
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(PlayerPrefs::Entries().size(), before.size()) << "the restore deletes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Slots, FreeGameSaveCorrupt,
    ::testing::Values(
        CorruptCase{"UnknownKind", [] { PlayerPrefs::SetString("2 ID", "volcano"); }, false,
                    "slot 2: the tile kind \"volcano\" is not a free-play tile"},
        CorruptCase{"IdIsANumber", [] { PlayerPrefs::SetInt("2 ID", 7); }, false, "slot 2: the tile id"},
        CorruptCase{"NoPosition", [] { PlayerPrefs::DeleteKey("2 Position"); }, false, "\"2 Position\" holds no position"},
        CorruptCase{"PositionNotJson", [] { PlayerPrefs::SetString("2 Position", "{\"x\":1,"); }, false,
                    "\"2 Position\" holds no position"},
        CorruptCase{"PositionNotFinite", [] { PlayerPrefs::SetString("2 Position", "{\"x\":1e999,\"y\":0,\"z\":0}"); },
                    false, "\"2 Position\" holds no position"},
        CorruptCase{"PositionIsANumber", [] { PlayerPrefs::SetInt("2 Position", 3); }, false,
                    "\"2 Position\" holds no position"},
        CorruptCase{"AngleOffTheGrid", [] { PlayerPrefs::SetInt("2 HexCurrentAngle", 90); }, false, "the angle 90"},
        CorruptCase{"AngleOutOfRange", [] { PlayerPrefs::SetInt("2 HexCurrentAngle", 360); }, false, "the angle 360"},
        CorruptCase{"AngleIsText", [] { PlayerPrefs::SetString("2 HexCurrentAngle", "60"); }, false,
                    "\"2 HexCurrentAngle\" is not a number"},
        CorruptCase{"RotationNotJson", [] { PlayerPrefs::SetString("2 HexPrefabRotation", "spin"); }, true, ""},
        CorruptCase{"RotationZero", [] { PlayerPrefs::SetString("2 HexPrefabRotation", "{\"x\":0,\"y\":0,\"z\":0,\"w\":0}"); },
                    true, ""},
        CorruptCase{"UnknownQuest", [] { PlayerPrefs::SetString("2 QuestID", "no-such-quest"); }, true,
                    "the quest \"no-such-quest\" is unknown"},
        CorruptCase{"SamePlaceAsANewerSlot",
                    [] {
                        PlayerPrefs::SetString("4 ID", "forest");
                        CompoundPrefs::SetVector3("4 Position", Vector3(2.0f, 0.0f, 0.0f));  // the place of slot 2
                        PlayerPrefs::SetInt("CurrentHexIndex", 4);
                    },
                    true, "slot 2 stands where a newer slot stands"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

// The start tile kept beside the slots, when the game scene starts again: laid at random first, then
// replaced by the stored one; without a sound stored one the random tile stays and is stored.
struct StartTileCase {
    const char* name;
    std::function<void()> store;
    const char* restoredKind;  // empty: the random tile stays
    int restoredAngle;
    const char* logged;  // a fragment of the warning, or empty for none
};

class FreeGameStartTile : public FreeGameSave, public ::testing::WithParamInterface<StartTileCase> {};

TEST_P(FreeGameStartTile, TheStoredStartTileComesBackAndAnyOtherIsReplacedByTheRandomOne) {
    Play(road, 1, 0);
    GetParam().store();
    Log::Clear();
    ReloadGameScene();
    auto cellTemplate = CellTemplate(blank);
    platform::Template spawning("StartHexSpawner", [&](platform::GameObject& root) {
        root.AddComponent<board::StartHexSpawner>()->hexPrefub = cellTemplate;
    });
    HexOfWorld* start = spawning.Instantiate()->GetComponent<board::StartHexSpawner>()->startCell.get();
    ASSERT_TRUE(start && start->data);
    driver.Frame();  // the save's first run

    const StartTileCase& c = GetParam();
    if (*c.restoredKind) {
        EXPECT_EQ(start->data->nameId, c.restoredKind);
        EXPECT_EQ(start->currentDataAngle(), c.restoredAngle);
        auto turned = board::CellOfWorldData::CopyWithAngle(river->data, c.restoredAngle);
        for (board::Side side : board::kAllSides)
            EXPECT_EQ(start->data->GetSideData(side)->type, turned->GetSideData(side)->type) << board::SideName(side);
    }
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::START_HEX_ID), start->data->nameId);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::START_HEX_CURRENT_ANGLE, -1), start->currentDataAngle());
    if (*c.logged) EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Warning)) << c.logged;
    else EXPECT_FALSE(Log::Contains("start tile", LogLevel::Warning));
    EXPECT_TRUE(Restored(At(1, 0)));  // the slots come back beside it
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FreeGameStartTile,
    ::testing::Values(
        StartTileCase{"KindAndTurnComeBack",
                      [] {
                          PlayerPrefs::SetString("StartHexID", "river");
                          PlayerPrefs::SetInt("StartHexCurrentAngle", 60);
                      },
                      "river", 60, ""},
        StartTileCase{"ASaveFromBeforeTheKeysGetsTheRandomTile", [] {}, "", 0, ""},
        StartTileCase{"UnknownKind", [] { PlayerPrefs::SetString("StartHexID", "volcano"); }, "", 0,
                      "the start tile \"volcano\" is not a free-play tile"},
        StartTileCase{"KindIsANumber", [] { PlayerPrefs::SetInt("StartHexID", 3); }, "", 0, "not stored as a text"},
        StartTileCase{"AngleOffTheTurns",
                      [] {
                          PlayerPrefs::SetString("StartHexID", "river");
                          PlayerPrefs::SetInt("StartHexCurrentAngle", 90);
                      },
                      "", 0, "the angle 90"}),
    [](const ::testing::TestParamInfo<StartTileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexmoor::test
