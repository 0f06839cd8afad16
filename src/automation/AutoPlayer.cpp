#include "automation/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "board/GameMode.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "board/HexZoneToBuild.h"
#include "board/SideHelper.h"
#include "board/SingletonHexCollection.h"
#include "chains/QuestsTracker.h"
#include "chains/UIChainsScoresTracker.h"
#include "content/ContentDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "content/GameContent.h"
#include "screens/SceneNames.h"
#include "scenes/GameScene.h"
#include "screens/GameLaunch.h"

namespace hexmoor::automation {

using namespace platform;
using board::BuildingCellDetection;
using board::CellOfWorldData;
using board::HexCoord;
using board::HexOfWorld;
using board::Side;
using Mode = board::GameMode::Mode;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxWaitFrames = 600;

bool StepUntil(const std::function<bool()>& done, int maxFrames = kMaxWaitFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Engine::Get().Step(kFrame);
    }
    return done();
}

// A point in time on the wall clock and on this thread's processor clock, in milliseconds: on a
// loaded machine the processor time shows the work without the waits for other programs.
struct Split {
    double wall = 0.0, cpu = 0.0;
    static Split Now() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
        return {wall, static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6};
    }
    Split operator-(const Split& o) const { return {wall - o.wall, cpu - o.cpu}; }
    Split& operator+=(const Split& o) {
        wall += o.wall;
        cpu += o.cpu;
        return *this;
    }
};

struct Candidate {
    HexOfWorld* cell;
    Side side;
    int turns;  // left turns from the tile's turn in hand
    int matches;
};

class Bot {
public:
    int laid = 0, questsFailed = 0, turnsTried = 0, refused = 0;
    // The game's work per placement (the deck's extension, the drop, turns, Place, the frames until
    // camera mode again, and any refused attempt before it) on the wall and the processor clock,
    // and the bot's own search for a place, timed apart.
    std::vector<double> placementMs, placementCpuMs, searchMs;

    Bot() {
        chains::QuestsTracker::OnQuestWasFailed.Subscribe(this, &Bot::OnQuestFailed);
        BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &Bot::OnLaid);
    }
    ~Bot() {
        chains::QuestsTracker::OnQuestWasFailed.Unsubscribe(this, &Bot::OnQuestFailed);
        BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &Bot::OnLaid);
    }
    void OnQuestFailed(HexOfWorld*) { ++questsFailed; }
    void OnLaid(HexOfWorld* cell) {
        if (IsAlive(cell)) {
            open_.push_back(cell);
            byPlace_[HexCoord::FromWorld(cell->transform()->position())] = cell;
        }
    }
    void Seed(HexOfWorld* start) { OnLaid(start); }
    size_t openCount() const { return open_.size(); }

    // The best place and turn for the tile in hand: every side touching a neighbour accepts it;
    // among those, the one whose sides match their neighbours' most often (chains grow), ties at random.
    // Kept out of line, so that a profile tells the bot's search from the game's work.
    [[gnu::noinline]] bool Choose(const CellOfWorldData& tile, Candidate& best) {
        std::vector<Candidate> found;
        int bestMatches = -1;
        // Cells with no free place left drop out, so the search stays near the board's edge.
        std::erase_if(open_, [](const Ref<HexOfWorld>& c) {
            if (!c) return true;
            for (Side side : board::kAllSides)
                if (c->isPlaceFreeFromWorldCell(side)) return false;
            return true;
        });
        // The tile at each of its six turns, made once for every place tried.
        std::array<std::shared_ptr<CellOfWorldData>, 6> turned;
        turned[0] = tile.Copy();
        for (size_t turns = 1; turns < turned.size(); ++turns) {
            turned[turns] = turned[turns - 1]->Copy();
            turned[turns]->RotateLeft();
        }
        for (const auto& ref : open_) {
            HexOfWorld* cell = ref.get();
            for (Side side : board::kAllSides) {
                if (!cell->isPlaceFreeFromWorldCell(side)) continue;
                if (!cell->makesPlaceZones) continue;
                const HexCoord at = HexCoord::FromWorld(cell->transform()->position()).Neighbour(side);
                for (int turns = 0; turns < 6; ++turns) {
                    int matches = 0;
                    if (!Fits(*turned[static_cast<size_t>(turns)], at, matches)) continue;
                    if (matches > bestMatches) {
                        bestMatches = matches;
                        found.clear();
                    }
                    if (matches == bestMatches) found.push_back({cell, side, turns, matches});
                }
            }
        }
        if (found.empty()) return false;
        best = found[static_cast<size_t>(Random::Range(0, static_cast<int>(found.size())))];
        return true;
    }

private:
    // The board's connection rule over the bot's own map of the board; `matches` counts the sides
    // that show the kind of the side they face.
    bool Fits(const CellOfWorldData& tile, HexCoord at, int& matches) const {
        auto neighbourAt = [&](Side side) -> const CellOfWorldData* {
            auto it = byPlace_.find(at.Neighbour(side));
            return it != byPlace_.end() && it->second ? it->second->data.get() : nullptr;
        };
        if (!HexOfWorld::isAllConnectionsOkay(tile, neighbourAt)) return false;
        for (Side side : board::kAllSides) {
            const CellOfWorldData* neighbour = neighbourAt(side);
            if (!neighbour) continue;
            const auto* mine = tile.GetSideData(side);
            const auto* theirs = neighbour->GetSideData(board::SideHelper::GetAdjacedSide(side));
            if (mine && theirs && mine->type == theirs->type) ++matches;
        }
        return true;
    }

    std::vector<Ref<HexOfWorld>> open_;
    std::unordered_map<HexCoord, Ref<HexOfWorld>, HexCoord::Hash> byPlace_;
};

// The mean of `count` values from `from`.
double Mean(const std::vector<double>& v, size_t from, size_t count) {
    if (count == 0 || from + count > v.size()) return 0.0;
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += v[i];
    return sum / static_cast<double>(count);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int AutoPlayer::Run(int tiles) {
    // The bot needs room: a square border that holds the tiles with space to spare.
    scenes::GameScene::boardHalfSize = std::max(30.0f, std::sqrt(static_cast<float>(tiles)) * 1.2f + 10.0f);
    PlayerPrefs::SetInt("IsTutorial", 0);  // past the tutorial: free play deals quests
    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    StepUntil([] { return Engine::Get().activeScene()->name() == screens::SceneNames::MAIN_MENU; });
    const auto& settings = content::GameContent::Get().settings();
    screens::GameLaunch::StartFreeGame(std::min(tiles, settings.startHexAmountFreeGame), settings.numberQuests);
    if (!StepUntil([] {
            return Engine::Get().activeScene()->name() == screens::SceneNames::GAME &&
                   !SceneManager::Get().loading();
        })) {
        std::fprintf(stderr, "autoplay: the game scene did not load\n");
        return 1;
    }
    StepUntil([] { return Time::physicsStepCount > 2; }, 10);
    auto* controller = Engine::Get().FindObjectOfType<BuildingCellDetection>();
    auto* deck = board::SingletonHexCollection::Instance();
    auto* mode = board::GameMode::Instance();
    if (!controller || !deck || !mode) {
        std::fprintf(stderr, "autoplay: the game scene lacks its placement controller or deck\n");
        return 1;
    }
    Bot bot;
    for (auto* cell : Engine::Get().FindObjectsOfType<HexOfWorld>())
        if (cell->gameObject()->layer() == board::BoardLayers::kCellOfWorld) bot.Seed(cell);

    int stuck = 0;
    const auto startAll = std::chrono::steady_clock::now();
    Split work, search;  // since the last tile laid
    while (bot.laid < tiles) {
        const Split deckStart = Split::Now();
        if (deck->LeftHexsInDeck() <= 1) deck->AddHexes(30);
        auto tile = deck->GetCurrentHexData();
        if (!tile) break;
        Candidate choice{};
        const Split searchStart = Split::Now();
        work += searchStart - deckStart;
        if (!bot.Choose(*tile, choice)) {
            std::fprintf(stderr, "autoplay: no place fits tile %d (%s) on %zu open cells\n", bot.laid + 1,
                         tile->nameId.c_str(), bot.openCount());
            stuck = 1;
            break;
        }
        const Split t0 = Split::Now();
        search += t0 - searchStart;
        auto* zone = choice.cell->PlaceZone(choice.side);
        HexOfWorld* placed = controller->PutTileOnZone(zone);
        if (!placed) {
            ++bot.refused;
            Engine::Get().Step(kFrame);
            work += Split::Now() - t0;
            continue;
        }
        Ref<HexOfWorld> unconfirmed = placed;
        // The drop needs a physics step before the new tile sees its neighbours.
        const int64_t step = Time::physicsStepCount;
        StepUntil([&] { return Time::physicsStepCount > step + 1; });
        for (int i = 0; i < choice.turns && unconfirmed; ++i) {
            StepUntil([&] { return !unconfirmed || !unconfirmed->isRotating; });
            unconfirmed->RotateLeft();  // a tap on the tile
            ++bot.turnsTried;
        }
        StepUntil([&] { return !unconfirmed || !unconfirmed->isRotating; });
        controller->UpdatePlaceButton();
        Button* place = controller->buttonPlace.get();
        if (!unconfirmed || !place || !place->IsInteractable()) {
            Log::Error("autoplay: the Place button refused a tile the bot thought fits");
            ++bot.refused;
            controller->EnterCameraMode();
            StepUntil([&] { return mode->currentMode() == Mode::CameraControl; });
            work += Split::Now() - t0;
            if (bot.refused > 20) {
                stuck = 1;
                break;
            }
            continue;
        }
        place->Press();
        StepUntil([&] { return mode->currentMode() == Mode::CameraControl; });
        ++bot.laid;
        work += Split::Now() - t0;
        bot.placementMs.push_back(work.wall);
        bot.placementCpuMs.push_back(work.cpu);
        bot.searchMs.push_back(search.wall);
        work = search = Split{};
        if (bot.laid % 1000 == 0) {
            // Progress on long runs, with the cost of the latest placements on a board of this size.
            std::fprintf(stderr, "autoplay: %d tiles laid, game work %.2f ms per placement over the last 1000 (mean)\n",
                         bot.laid, Mean(bot.placementMs, bot.placementMs.size() - 1000, 1000));
        }
    }
    const double totalSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startAll).count();
    StepUntil([] { return false; }, 30);  // let the last score update and quest judgement land

    auto* scores = Engine::Get().FindObjectOfType<chains::UIChainsScoresTracker>();
    auto* quests = Engine::Get().FindObjectOfType<chains::QuestsTracker>();
    const size_t laid = bot.placementMs.size();
    const double mean = Mean(bot.placementMs, 0, laid);
    const double worst = laid ? *std::max_element(bot.placementMs.begin(), bot.placementMs.end()) : 0.0;
    std::printf("tiles laid: %d of %d\n", bot.laid, tiles);
    std::printf("score: %d\n", scores ? scores->scores() : 0);
    std::printf("quests completed: %d\n", quests ? quests->questsComplite : 0);
    std::printf("quests failed: %d\n", bot.questsFailed);
    std::printf("turns: %d, refused drops: %d\n", bot.turnsTried, bot.refused);
    std::printf("time per placement: mean %.3f ms, median %.3f ms, worst %.3f ms (total %.1f s with the bot)\n", mean,
                Median(bot.placementMs), worst, totalSeconds);
    std::printf("bot search: mean %.3f ms per placement, timed apart from the game's work\n", Mean(bot.searchMs, 0, laid));
    // How the cost grows with the board: the first and the last thousand (or half) placements.
    const size_t span = std::min<size_t>(1000, laid / 2);
    auto growth = [&](const char* title, const std::vector<double>& ms) {
        const double first = Mean(ms, 0, span), last = Mean(ms, laid - span, span), all = Mean(ms, 0, laid);
        std::printf("%s: first %zu %.3f ms, last %zu %.3f ms per placement, ratio %.2f; %.0f placements a second of game work\n",
                    title, span, first, span, last, first > 0.0 ? last / first : 0.0, all > 0.0 ? 1000.0 / all : 0.0);
    };
    growth("growth", bot.placementMs);
    growth("growth in processor time", bot.placementCpuMs);
    std::fflush(stdout);
    return stuck || bot.laid < tiles ? 1 : 0;
}

}  // namespace hexmoor::automation
