// The cost of one confirmed placement for the chains, quests, score and mission goals: the ghost
// tile's chain update, then the confirmation (score, quest evaluation, goal tracking) and the quest
// score refresh that follows it. Boards of 100, 1,000 and 10,000 tiles, with a straight road chain
// of a given length through the new tile; the rest of the board is random land that forms many
// small chains of its own. The cost should follow the chain length, not the board size.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/HexCoord.h"
#include "board/GameSettings.h"
#include "board/HexModelTemplate.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "board/SideDataAndConditions.h"
#include "board/SingletonHexCollection.h"
#include "chains/ChainDetection.h"
#include "chains/GlobalMissionConfig.h"
#include "chains/QuestHexDataConfig.h"
#include "chains/QuestsTracker.h"
#include "chains/UIChainsScoresTracker.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using namespace hexmoor;
using board::HexOfWorld;
using SideType = board::HexSideData::SideType;

platform::Vector3 At(int q, int r) { return board::HexCoord(q, r).WorldPosition(); }

struct Board {
    std::array<board::HexSideData*, board::HexSideData::kSideTypeCount> kinds{};
    std::vector<HexOfWorld*> cells;
    HexOfWorld* newTile = nullptr;
    chains::ChainDetection* chains = nullptr;
    chains::QuestsTracker* quests = nullptr;
    chains::UIChainsScoresTracker* score = nullptr;

    board::HexSideData* Kind(SideType type) {
        auto& slot = kinds[static_cast<size_t>(type)];
        if (!slot) {
            slot = platform::Engine::Get().CreateAsset<board::HexSideData>(std::string(board::HexSideData::TypeName(type)));
            slot->type = type;
        }
        return slot;
    }
    board::CellOfWorldDataConfig* Tile(const std::string& name, const std::array<SideType, 6>& sides) {
        auto* config = platform::Engine::Get().CreateAsset<board::CellOfWorldDataConfig>(name);
        config->data.nameId = name;
        config->data.prefub = board::HexModelTemplate::Shared();
        for (board::Side side : board::kAllSides) {
            auto entry = std::make_shared<board::SideDataAndConditions>();
            entry->sideData = Kind(sides[static_cast<size_t>(side)]);
            config->data.sidesData.Set(side, entry);
        }
        return config;
    }

    // `tiles` tiles in a rectangle `chainLength + 2` wide; row 0 holds the road, whose middle tile is
    // the one being placed.
    Board(int tiles, int chainLength) {
        platform::Engine::Get().Reset();
        platform::PhysicsWorld::Get().Reset();
        platform::Log::SetEcho(false, false);
        platform::Random::SetSeed(7);
        platform::PlayerPrefs::UseInMemory();
        platform::PlayerPrefs::DeleteAll();

        auto* settings = platform::Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->currentMissionIndex = 0;
        auto addGoal = [&](chains::GlobalMissionType type, std::vector<SideType> sides, std::vector<int32_t> lengths) {
            auto* goal = platform::Engine::Get().CreateAsset<chains::GlobalMissionConfig>("goal");
            goal->data.missionType = type;
            *goal->data.sideType = std::move(sides);
            *goal->data.chainLengths = std::move(lengths);
            goal->data.questsAmount = 1000;
            goal->data.scoresAmount = 1 << 30;
            settings->allGlobalMapMissions.resize(1);
            settings->allGlobalMapMissions[0].emplace_back(goal);
        };
        addGoal(chains::GlobalMissionType::BuildChain, {SideType::Road}, {1 << 20});
        addGoal(chains::GlobalMissionType::CompliteQuests, {}, {});
        addGoal(chains::GlobalMissionType::ScorePoints, {}, {});
        settings->LoadCurrentMissionGoals();
        auto* deck = platform::Engine::Get().CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
        (void)deck;

        const std::array<SideType, 4> land{SideType::Forest, SideType::Field, SideType::City, SideType::River};
        std::vector<board::CellOfWorldDataConfig*> fillers;
        for (int i = 0; i < 24; ++i) {
            std::array<SideType, 6> sides{};
            for (auto& s : sides) s = land[static_cast<size_t>(platform::Random::Range(0, 4))];
            fillers.push_back(Tile("land " + std::to_string(i), sides));
        }
        auto* road = Tile("road", {SideType::Lake, SideType::Lake, SideType::Road, SideType::Road, SideType::Lake, SideType::Lake});

        board::HexOfWorldTemplate::Options options;
        options.startData = fillers.front();
        options.withPlaceZones = false;
        auto cellTemplate = board::HexOfWorldTemplate::Create(options);

        auto* scene = platform::GameObject::Create("chains");
        chains = scene->AddComponent<chains::ChainDetection>();
        quests = scene->AddComponent<chains::QuestsTracker>();
        score = platform::GameObject::Create("score")->AddComponent<chains::UIChainsScoresTracker>();

        const int width = chainLength + 2;
        const int rows = std::max(1, tiles / width);
        for (int r = 0; r < rows; ++r) {
            for (int q = 0; q < width; ++q) {
                const bool onRoad = r == 0 && q >= 1 && q <= chainLength;
                auto* kind = onRoad ? road : fillers[static_cast<size_t>(platform::Random::Range(0, 24))];
                // Offset rows so the rectangle stays a rectangle on the axial grid.
                auto* go = cellTemplate->Instantiate(At(q - r / 2, r), platform::Quaternion(1, 0, 0, 0));
                auto* cell = go->GetComponent<HexOfWorld>();
                cell->SetDataAngle(0, kind->data);
                cells.push_back(cell);
                if (onRoad && q == 1 + chainLength / 2) newTile = cell;
            }
        }
        platform::HeadlessDriver().PhysicsSteps(1);
        for (HexOfWorld* cell : cells) cell->UpdateNeightbours();
        // The board as a game would have left it: every tile's chains searched as it was laid.
        for (HexOfWorld* cell : cells) chains->UpdateChains(cell);

        // A few open quests, one of them on the new tile.
        auto* questKind = platform::Engine::Get().CreateAsset<chains::QuestHexDataConfig>("quest");
        questKind->questData.questID = "road";
        questKind->questData.sideType = SideType::Road;
        questKind->questData.requireScore = 1 << 20;
        for (size_t i = 0; i < 5; ++i) {
            HexOfWorld* hex = i == 0 ? newTile : cells[cells.size() - 1 - i * 7];
            hex->MakeQuestHex(questKind);
            quests->OnGhostHexPlaced(hex);
        }
    }
    ~Board() { platform::Engine::Get().Reset(); }
};

void BM_Confirmation(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // The quest refresh normally waits for the next physics step; here it runs inline.
    board.quests->gameObject()->SetActive(false);
    size_t chainTiles = 0;
    // A tile searched again on a board where nothing else changed stores its latest search again
    // without a walk; a far tile takes its own record again each time, so that every iteration pays
    // the search a new tile's confirmation pays.
    HexOfWorld* far = board.cells.front() == board.newTile ? board.cells.back() : board.cells.front();
    for (auto _ : state) {
        far->UpdateData(far->data);
        board::BuildingCellDetection::OnGhostHexPlaced.Invoke(board.newTile);
        board::BuildingCellDetection::OnNewHexAddedToBoard.Invoke(board.newTile);
        board.quests->UpdateQuestScores();
        chainTiles = board.chains->FindLongestChainWithHex(board.newTile, SideType::Road)->size();
    }
    state.counters["board_tiles"] = static_cast<double>(board.cells.size());
    state.counters["chain_tiles"] = static_cast<double>(chainTiles);
    size_t stored = 0;
    for (const auto& [type, list] : board.chains->allChains) stored += list.size();
    state.counters["stored_chains"] = static_cast<double>(stored);
}

BENCHMARK(BM_Confirmation)
    ->ArgNames({"tiles", "chain"})
    ->Args({100, 10})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Args({1000, 100})
    ->Args({10000, 100})
    ->Args({10000, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
