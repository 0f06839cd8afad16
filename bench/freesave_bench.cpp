// Cost of the free-game save: writing the slot of one laid tile, the scan by content that removals,
// swaps, overlays and closed quests pay, and restoring boards of 100 to 10,000 tiles (the rebuild in
// one step, and the whole restore with its chain searches grouped over at most 50 physics steps).
// Preferences on a file store (file=1, as the game runs) or in memory (file=0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/CellOfWorldDataConfig.h"
#include "board/HexCoord.h"
#include "board/GameSettings.h"
#include "board/HexModelTemplate.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "board/HexSideData.h"
#include "board/SideDataAndConditions.h"
#include "board/SingletonHexCollection.h"
#include "chains/ChainDetection.h"
#include "persistence/PrefsKeys.h"
#include "persistence/SaveDataHex.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/CompoundPrefs.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace hexmoor;
using board::HexSideData;
using persistence::PrefsKeys;
using persistence::SaveLoadFreeGame;
using platform::Engine;
using platform::PlayerPrefs;
using platform::Vector3;
using SideType = HexSideData::SideType;

namespace {

// A game world with a free-play tile set, a deck and a cell template, over a store on disk or in
// memory. Slots are laid out on a square of axial positions around the origin.
class World {
public:
    explicit World(bool onDisk) {
        Engine::Get().Reset();
        platform::PhysicsWorld::Get().Reset();
        platform::Log::SetEcho(false, false);
        if (onDisk) {
            std::string pattern = (std::filesystem::temp_directory_path() / "hexmoor-freesave-XXXXXX").string();
            dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
            PlayerPrefs::Open(dir_);
        } else {
            PlayerPrefs::UseInMemory();
        }
        settings = Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
        settings->currentGameMode = board::GameStyle::FreeMode;
        Engine::Get().CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
        // Roads along Left and Right, forests elsewhere: rows of tiles make long road chains.
        for (const char* id : {"meadow", "grove", "crossing", "lane"}) {
            auto* kind = Engine::Get().CreateAsset<board::CellOfWorldDataConfig>(id);
            kind->data.nameId = id;
            kind->data.prefub = board::HexModelTemplate::Shared();
            for (board::Side side : board::kAllSides) {
                auto entry = std::make_shared<board::SideDataAndConditions>();
                const bool roadSide = side == board::Side::Left || side == board::Side::Right;
                entry->sideData = Kind(roadSide ? SideType::Road : SideType::Forest);
                kind->data.sidesData.Set(side, entry);
            }
            settings->freeModeHexes.emplace_back(kind);
        }
        board::HexOfWorldTemplate::Options options;
        options.startData = settings->freeModeHexes.front();
        cellTemplate = board::HexOfWorldTemplate::Create(options);
    }
    ~World() {
        Engine::Get().Reset();
        PlayerPrefs::Close();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    static Vector3 Position(int slot) {
        const int side = 40;
        const int q = (slot - 1) % side - side / 2;
        const int r = (slot - 1) / side - side / 2;
        return board::HexCoord(q, r).WorldPosition();
    }

    // A saved board of `count` tiles, as a free game leaves it.
    void WriteSave(int count) {
        for (int n = 1; n <= count; ++n) {
            PlayerPrefs::SetString(PrefsKeys::SlotId(n), settings->freeModeHexes[n % 4]->data.nameId);
            platform::CompoundPrefs::SetVector3(PrefsKeys::SlotPosition(n), Position(n));
            platform::CompoundPrefs::SetQuaternion(PrefsKeys::SlotHexPrefabRotation(n), platform::kIdentityRotation);
            PlayerPrefs::SetInt(PrefsKeys::SlotHexCurrentAngle(n), (n % 6) * 60);
        }
        PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, count);
    }

    SaveLoadFreeGame* NewSave() {
        auto* save = platform::GameObject::Create("FreeGameSave")->AddComponent<SaveLoadFreeGame>();
        save->parentCell = cellTemplate;
        return save;
    }

    board::GameSettings* settings = nullptr;
    std::shared_ptr<platform::Template> cellTemplate;
    platform::HeadlessDriver driver;

private:
    HexSideData* Kind(SideType type) {
        auto& slot = kinds_[static_cast<size_t>(type)];
        if (!slot) {
            slot = Engine::Get().CreateAsset<HexSideData>(std::string(HexSideData::TypeName(type)));
            slot->type = type;
        }
        return slot;
    }
    std::array<HexSideData*, HexSideData::kSideTypeCount> kinds_{};
    std::string dir_;
};

// One laid tile: the counter advances, then the slot's four keys (and the quest check) are written.
void BM_SaveOnePlacement(benchmark::State& state) {
    World world(state.range(0) != 0);
    world.WriteSave(static_cast<int>(state.range(1)));
    world.settings->currentGameMode = board::GameStyle::GlobalMapMission;  // the save only listens
    SaveLoadFreeGame* save = world.NewSave();
    world.driver.Frame();
    world.settings->currentGameMode = board::GameStyle::FreeMode;
    auto* cell = world.cellTemplate->Instantiate(World::Position(1), platform::kIdentityRotation)
                     ->GetComponent<board::HexOfWorld>();
    auto* slotWriter = cell->gameObject()->AddComponent<persistence::SaveDataHex>();
    int n = save->currentHexIndex;
    for (auto _ : state) {
        cell->transform()->SetPosition(World::Position(++n));
        board::SingletonHexCollection::IncreasingCurrentHexIndex.Invoke();
        slotWriter->SaveHex(save->currentHexIndex);
        slotWriter->SaveQuest(save->currentHexIndex);
    }
    state.counters["slots"] = static_cast<double>(save->currentHexIndex);
}
BENCHMARK(BM_SaveOnePlacement)->ArgNames({"file", "board"})->Args({1, 100})->Args({1, 1000})->Args({0, 1000});

// Finding the slot of a tile (what a removal of the newest tile pays: its slot is the last).
void BM_FindSlotByContent(benchmark::State& state) {
    World world(state.range(0) != 0);
    const int count = static_cast<int>(state.range(1));
    world.WriteSave(count);
    const std::string id = world.settings->freeModeHexes[count % 4]->data.nameId;
    SaveLoadFreeGame* save = world.NewSave();
    for (auto _ : state) benchmark::DoNotOptimize(save->FindSlot(id, World::Position(count)));
}
BENCHMARK(BM_FindSlotByContent)->ArgNames({"file", "board"})->Args({1, 100})->Args({1, 1000})->Args({0, 1000})
    ->Unit(benchmark::kMicrosecond);

// The rebuild of the saved board within the game scene's first step: every cell, model and record.
void BM_RestoreBoard(benchmark::State& state) {
    World world(state.range(0) != 0);
    const int count = static_cast<int>(state.range(1));
    world.WriteSave(count);
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().ReplaceActiveScene("Game", 2);
        SaveLoadFreeGame* save = world.NewSave();
        state.ResumeTiming();
        world.driver.Frame();
        benchmark::DoNotOptimize(save->newHexes.size());
    }
    state.counters["tiles"] = static_cast<double>(count);
}
BENCHMARK(BM_RestoreBoard)->ArgNames({"file", "board"})->Args({1, 100})->Args({1, 1000})->Args({0, 1000})
    ->Unit(benchmark::kMillisecond);

// The whole restore as the player waits for it: the rebuild, then the chain searches through the
// chain tracker in groups one physics step apart, until the last tile was announced. Frames are 1/60 s.
void BM_RestoreWithChainSearch(benchmark::State& state) {
    World world(false);
    const int count = static_cast<int>(state.range(0));
    world.WriteSave(count);
    int announced = 0;
    auto token = SaveLoadFreeGame::CheckingСhainNewHexEvent.Subscribe([&](board::HexOfWorld*) { ++announced; });
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Get().ReplaceActiveScene("Game", 2);
        auto* chains = platform::GameObject::Create("Chains")->AddComponent<chains::ChainDetection>();
        SaveLoadFreeGame* save = world.NewSave();
        save->chainDetection = chains;
        announced = 0;
        frames = 0;
        state.ResumeTiming();
        while (announced < count && frames < 100000) {
            world.driver.Frame();
            ++frames;
        }
    }
    SaveLoadFreeGame::CheckingСhainNewHexEvent.Unsubscribe(token);
    state.counters["tiles"] = static_cast<double>(count);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = frames / 60.0;
}
BENCHMARK(BM_RestoreWithChainSearch)->ArgName("board")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
