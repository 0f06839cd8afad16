/*
 * Sets up chain search, quest tracking and scoring on top of the board fixture and gives tests
 * small steps for driving them. SetUp runs the base fixture first, then makes the tile kinds and
 * components, and ends with one frame. After that a test goes through PutGhost and Confirm, which
 * share BuildingCellDetection::lastCreatedCell as the mark of the pending tile, or uses Build to
 * lay a chain without raising placement events. Listen lets a test count events and unsubscribes
 * when its handle goes out of scope, so a static event keeps no callback that points into a
 * finished test.
 */
#pragma once
// A game scene's chain tracker, quest tracker and score panel over a board built by code, with the
// placement events raised the way the placement controller raises them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardFixture.h"
#include "board/BuildingCellDetection.h"
#include "chains/ChainDetection.h"
#include "chains/HexTaskGameUI.h"
#include "chains/QuestHexDataConfig.h"
#include "chains/QuestsTracker.h"
#include "chains/UIChainsScoresTracker.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Tutorial.h"

namespace hexmoor::test {

// A callback on a static event for the length of a test.
class Listening {
public:
    explicit Listening(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    // The exchange leaves the source empty, so only the final owner unsubscribes. A plain move
    // would leave the source in an unspecified state, and its destructor might cancel too.
    Listening(Listening&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Listening& operator=(Listening&&) = delete;
    ~Listening() {
        if (cancel_) cancel_();
    }

private:
    std::function<void()> cancel_;
};
template <class... A, class F>
[[nodiscard]] Listening Listen(platform::Event<A...>& event, F f) {
    // The subscription is keyed by the token, which the returned handle keeps for unsubscribing.
    // The event itself is captured by reference and so must outlive the handle, as a static event
    // does.
    auto token = event.Subscribe(std::function<void(A...)>(std::move(f)));
    return Listening([&event, token] { event.Unsubscribe(token); });
}

class ChainsFixture : public BoardFixture {
protected:
    using HexOfWorld = board::HexOfWorld;
    using BuildingCellDetection = board::BuildingCellDetection;

    void SetUp() override {
        BoardFixture::SetUp();
        Mode();
        Settings();
        Deck()->hexesAvailable.emplace_back(UniformTile("reward", SideType::Lake));
        blank = UniformTile("blank", SideType::Nothing);
        // Straight runs along +q: the kind on Left and Right, nothing elsewhere.
        road = TileKind("road", {SideType::Nothing, SideType::Nothing, SideType::Road, SideType::Road,
                                 SideType::Nothing, SideType::Nothing});
        river = TileKind("river", {SideType::Nothing, SideType::Nothing, SideType::River, SideType::River,
                                   SideType::Nothing, SideType::Nothing});
        forest = UniformTile("forest", SideType::Forest);
        auto* scene = platform::GameObject::Create("Chains");
        chains = scene->AddComponent<chains::ChainDetection>();
        quests = scene->AddComponent<chains::QuestsTracker>();
        score = platform::GameObject::Create("Score")->AddComponent<chains::UIChainsScoresTracker>();
        quests->containerHexTask = platform::GameObject::Create("Tasks");
        // The template's callback wires each task entry by hand: the icon sits on the root itself,
        // the score text on a child object.
        quests->hexTaskGameUI = std::make_shared<platform::Template>("task", [](platform::GameObject& root) {
            auto* task = root.AddComponent<chains::HexTaskGameUI>();
            task->questIcon = root.AddComponent<platform::Image>();
            auto* text = platform::GameObject::Create("score");
            text->transform()->SetParent(root.transform(), false);
            task->score = text->AddComponent<platform::Text>();
        });
        driver.Frame();  // the trackers have started
    }

    chains::QuestHexDataConfig* Quest(const std::string& id, SideType type, int require, int reward = 0) {
        auto* config = platform::Engine::Get().CreateAsset<chains::QuestHexDataConfig>(id);
        config->questData.questID = id;
        config->questData.sideType = type;
        config->questData.requireScore = require;
        config->questData.rewardHexesAmount = reward;
        config->questData.questIcon = id + " icon";
        return config;
    }

    // Puts a tile down as the unconfirmed tile and announces it, as the placement controller does.
    HexOfWorld* PutGhost(const board::CellOfWorldDataConfig* kind, int q, int r, chains::QuestHexDataConfig* quest = nullptr) {
        // The quest goes on after the tile is laid but before the event, so listeners to the ghost
        // event already see a quest tile.
        HexOfWorld* cell = Lay(kind, q, r);
        if (quest) cell->MakeQuestHex(quest);
        Settle();
        BuildingCellDetection::lastCreatedCell = cell;
        BuildingCellDetection::OnGhostHexPlaced.Invoke(cell);
        driver.PhysicsSteps(1);  // the quest scores follow one physics step later
        return cell;
    }
    void Confirm(HexOfWorld* cell) {
        // The mark is cleared before the event goes out, so listeners no longer find the tile
        // pending while they handle its confirmation.
        BuildingCellDetection::lastCreatedCell.Reset();
        BuildingCellDetection::OnNewHexAddedToBoard.Invoke(cell);
    }
    HexOfWorld* Place(const board::CellOfWorldDataConfig* kind, int q, int r, chains::QuestHexDataConfig* quest = nullptr) {
        HexOfWorld* cell = PutGhost(kind, q, r, quest);
        Confirm(cell);
        return cell;
    }
    // Lays tiles without the placement events and searches the chains through each.
    void Build(const board::CellOfWorldDataConfig* kind, std::vector<std::pair<int, int>> at) {
        // All tiles are laid and settled before the first search. Searching while laying would let
        // the early tiles be searched before their later neighbours exist.
        std::vector<HexOfWorld*> cells;
        for (auto [q, r] : at) cells.push_back(Lay(kind, q, r));
        Settle();
        for (HexOfWorld* cell : cells) chains->UpdateChains(cell);
    }
    // Places run along +q, the direction in which road and river tiles join: Row(1, 0, 2) gives
    // (1, 0) and (2, 0).
    static std::vector<std::pair<int, int>> Row(int q0, int r, int count) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < count; ++i) out.emplace_back(q0 + i, r);
        return out;
    }
    screens::Tutorial* Tutorial() { return screens::Tutorial::Instance(); }

    board::CellOfWorldDataConfig* blank = nullptr;
    board::CellOfWorldDataConfig* road = nullptr;
    board::CellOfWorldDataConfig* river = nullptr;
    board::CellOfWorldDataConfig* forest = nullptr;
    chains::ChainDetection* chains = nullptr;
    chains::QuestsTracker* quests = nullptr;
    chains::UIChainsScoresTracker* score = nullptr;
};

}  // namespace hexmoor::test
