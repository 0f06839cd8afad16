/*
 * Checks the bonus panel on small boards of real tiles: swap, removal, replacement, the shared use
 * counter, cooldowns and rewarded advertisements. A test lays a row, makes a panel, arms a bonus
 * by its click handler and taps tiles; a tap the rules refuse cancels the bonus, otherwise the yes
 * button spends the use. Effects arrive in stages, so simulated time and physics steps run between
 * the checks. The armed bonus and the events are static and the counts live in PlayerPrefs, so
 * both reach beyond a single panel.
 */
#include <vector>

#include "bonuses/BonusPanelFixture.h"
#include "board/TutorialProgress.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Time.h"
#include "screens/Tutorial.h"
#include "services/ads/Advertising.h"
#include "services/ads/RecordingAdsBackend.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::test;
using platform::PlayerPrefs;

class BonusesPanel : public BonusPanelFixture {
protected:
    void SetUp() override {
        BonusPanelFixture::SetUp();
        forest = UniformTile("forest", SideType::Forest);
        field = UniformTile("field", SideType::Field);
    }
    // A row of laid tiles from the start tile at (0, 0) to the right.
    std::vector<board::HexOfWorld*> Row(std::vector<board::CellOfWorldDataConfig*> kinds) {
        std::vector<board::HexOfWorld*> cells;
        // The index is also the column, so cells[i] starts at (i, 0): Row({lake, a, field}) puts
        // `a` at (1, 0) between the other two. After a swap the pointers still follow the tiles,
        // not the places.
        for (size_t q = 0; q < kinds.size(); ++q) cells.push_back(Lay(kinds[q], static_cast<int>(q), 0));
        Settle();
        return cells;
    }
    void Deal(int tiles) {
        auto* deck = Deck();
        deck->hexesAvailable = {forest, field};
        // Each entry is a copy, so the deck's tiles do not share the data of the kind they come
        // from. Only forests are dealt, though both kinds are listed as available.
        for (int i = 0; i < tiles; ++i) deck->hexesInDeck.push_back(forest->data.Copy());
    }
    // The default of -99 keeps an absent key apart from a stored 0, which is a real count here.
    static int Stored(BonusType type) { return PlayerPrefs::GetInt(persistence::PrefsKeys::Bonus(Panel::BonusTypeName(type)), -99); }

    board::CellOfWorldDataConfig* forest = nullptr;
    board::CellOfWorldDataConfig* field = nullptr;
};

TEST_F(BonusesPanel, SwapTestsEachTileWithItsPartnerAlreadyMoved) {
    // The river side of `a` faces a lake on both sides now; after a swap it would face the field of
    // `b`. Tested against their own old places, each tile would see only itself there and pass.
    auto* lake = UniformTile("lake", SideType::Lake);
    const SideSpec river(SideType::River, {SideType::River, SideType::Lake});
    auto* a = TileKind("a", {SideType::Forest, SideType::Forest, river, SideType::Lake, SideType::Forest, SideType::Forest});
    auto cells = Row({lake, a, field});
    // Swapped, `a` would stand at (2, 0) and turn its river to the field at (1, 0). The river
    // accepts only River and Lake, so the pair fails.
    EXPECT_FALSE(Panel::isChainOkay(cells[1], cells[2]));
    // This check looks at sides alone: cells[0] lies on the start place, and swapping the start
    // tile is refused elsewhere, when it is tapped.
    EXPECT_TRUE(Panel::isChainOkay(cells[0], cells[1])) << "the lake fits the river's place and the other way round";

    Panel* panel = MakePanel();
    panel->OnSwapHexesClick();
    panel->OnHexSelectedInBonusMode(cells[1]);
    panel->OnHexSelectedInBonusMode(cells[2]);
    // The refusal comes with the second tap, before any question, so the count stays at the full
    // 6.
    EXPECT_EQ(impossible, 1);
    EXPECT_EQ(Panel::currentBonusType, BonusType::NONE) << "a refused pair cancels the bonus";
    EXPECT_EQ(Uses(panel, BonusType::SwapHexes), 6);
}

TEST_F(BonusesPanel, SwapExchangesPlacesSpendsAUseAndTellsTheChainsAfterwards) {
    auto cells = Row({forest, forest, field});
    Panel* panel = MakePanel();
    std::vector<std::pair<board::HexOfWorld*, board::HexOfWorld*>> moved;
    int checks = 0;
    auto movedToken = Panel::OnHexesWasMoved.Subscribe([&](board::HexOfWorld* x, board::HexOfWorld* y) { moved.push_back({x, y}); });
    auto checkToken = Panel::CheckingTaskEvent.Subscribe([&] { ++checks; });
    // Taken before the swap, since the tiles' own transforms are what moves.
    const auto p1 = cells[1]->transform()->position(), p2 = cells[2]->transform()->position();

    panel->OnSwapHexesClick();
    EXPECT_EQ(Mode()->currentMode(), board::GameMode::Mode::BonusAction);
    EXPECT_TRUE(panel->instructionByClicking);
    panel->OnHexSelectedInBonusMode(cells[1]);
    panel->OnHexSelectedInBonusMode(cells[2]);
    ASSERT_TRUE(panel->screenAreYouSure);
    panel->OnYesButtonClick();
    // Yes gives the camera back and reports the swap at once, while OnHexesWasMoved waits until
    // the tiles have arrived.
    EXPECT_EQ(Mode()->currentMode(), board::GameMode::Mode::CameraControl);
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(moved.empty()) << "the tiles are still on their way";
    // The move has to end before the event is expected, and the physics step after it lets the
    // neighbours notice the new places.
    driver.Seconds(1.2);
    driver.PhysicsSteps(1);
    Panel::OnHexesWasMoved.Unsubscribe(movedToken);
    Panel::CheckingTaskEvent.Unsubscribe(checkToken);

    EXPECT_EQ(cells[1]->transform()->position(), p2);
    EXPECT_EQ(cells[2]->transform()->position(), p1);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(cells[0]->isHexNeightbourOfHex(cells[2])) << "the start tile sees its new neighbour";
    EXPECT_FALSE(cells[0]->isHexNeightbourOfHex(cells[1]));
    // One swap takes 6 to 5 for every bonus type, but the cooldown below belongs to the swap
    // alone.
    for (BonusType type : Panel::kBonusTypes) EXPECT_EQ(Uses(panel, type), 5) << "the counter is shared";
    EXPECT_EQ(panel->Parameters(BonusType::SwapHexes)->cooldown, 1);
    EXPECT_EQ(panel->Parameters(BonusType::RemoveHexFromField)->cooldown, 0);
}

TEST_F(BonusesPanel, RefusedTapsCancelAndSpendNothing) {
    struct Case {
        const char* what;
        BonusType type;
        std::vector<std::pair<int, int>> taps;  // board positions tapped in order
    };
    const std::vector<Case> cases = {
        {"removing the start tile", BonusType::RemoveHexFromField, {{0, 0}}},
        {"swapping the start tile", BonusType::SwapHexes, {{0, 0}}},
        {"the same tile twice", BonusType::SwapHexes, {{1, 0}, {1, 0}}},
        {"two tiles that are no neighbours", BonusType::SwapHexes, {{1, 0}, {3, 0}}},
        {"a tile surrounded on all six sides", BonusType::SwapHexes, {{1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once and will run TearDown once more at the end, so
        // tearing down first keeps the calls paired. The fresh setup also restarts the refusal
        // count, which must be exactly 1 in each case.
        TearDown();  // each case on a board of its own
        SetUp();
        Row({forest, forest, forest, forest});
        // Close the ring round (1, 0): its neighbours are (0,0), (2,0), (1,1), (0,1), (1,-1), (2,-1).
        for (auto [q, r] : std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {1, -1}, {2, -1}}) Lay(forest, q, r);
        Settle();
        // With the ring closed, a swap tap on (1, 0) would be refused for being surrounded. The
        // cases that tap it twice, or tap (3, 0) after it, need that first tap accepted to reach
        // their own rule, so their ring is opened again.
        if (std::string(c.what).find("surrounded") == std::string::npos) {
            // Only the last case keeps the ring closed.
            for (auto [q, r] : std::vector<std::pair<int, int>>{{1, 1}, {0, 1}, {1, -1}, {2, -1}})
                platform::Destroy(CellAt(q, r)->gameObject());
            // Destroyed tiles go with the frame, so the board is settled only after it has run.
            driver.Frame();
            Settle();
        }
        Panel* panel = MakePanel();
        panel->defaultHex = CellAt(0, 0);
        c.type == BonusType::SwapHexes ? panel->OnSwapHexesClick() : panel->OnRemoveHexFromFieldClick();
        for (auto [q, r] : c.taps) panel->OnHexSelectedInBonusMode(CellAt(q, r));
        EXPECT_EQ(impossible, 1);
        EXPECT_EQ(Panel::currentBonusType, BonusType::NONE);
        EXPECT_FALSE(panel->screenAreYouSure);
        EXPECT_EQ(Uses(panel, c.type), 6);
    }
}

TEST_F(BonusesPanel, RemovalTellsEveryoneBeforeTheTileGoesAndGivesATileBack) {
    Deal(2);
    auto cells = Row({forest, forest, forest});
    Panel* panel = MakePanel();
    std::vector<std::string> order;
    // The handler notes whether the tile still exists when it is told. Were it destroyed first,
    // the other text would be recorded and the comparison of the order below would fail.
    auto t1 = Panel::FindRemovingHexPositionFromWayPointEvent.Subscribe([&](board::HexOfWorld* h) {
        order.push_back(platform::IsAlive(h->gameObject()) ? "waypoints" : "waypoints after destroy");
    });
    auto t2 = Panel::RemoveHexEvent.Subscribe([&](board::HexOfWorld*) { order.push_back("chains"); });
    int checks = 0;
    auto t3 = Panel::CheckingTaskEvent.Subscribe([&] { ++checks; });

    panel->OnRemoveHexFromFieldClick();
    panel->OnHexSelectedInBonusMode(cells[1]);
    // One tap is enough for a removal; the tile is only remembered until the question is answered.
    EXPECT_EQ(panel->firstSelectedHex.get(), cells[1]);
    panel->OnYesButtonClick();
    EXPECT_EQ(order, (std::vector<std::string>{"waypoints", "chains"}));
    // Two tiles were dealt and the removal gives one back: 2 + 1 = 3.
    EXPECT_EQ(Deck()->LeftHexsInDeck(), 3);
    EXPECT_EQ(throws, 1);
    driver.PhysicsSteps(1);
    EXPECT_FALSE(cells[0]->isHexNeightbourOfHex(cells[1])) << "the neighbours lose it after a physics step";
    // The task check comes last: the events fire on the click, the neighbours change with the
    // physics step, and the check follows within the next 0.35 seconds.
    EXPECT_EQ(checks, 0);
    driver.Seconds(0.35);
    EXPECT_EQ(checks, 1);
    // The handlers hold references to locals of this test while the events are static, so the
    // tokens are given back before those locals go.
    Panel::FindRemovingHexPositionFromWayPointEvent.Unsubscribe(t1);
    Panel::RemoveHexEvent.Unsubscribe(t2);
    Panel::CheckingTaskEvent.Unsubscribe(t3);
}

TEST_F(BonusesPanel, SharedCounterIsStoredAsShownAndNeverBelowZero) {
    auto cells = Row({forest, forest, forest});
    // Stored before the panel is made, because the panel reads the counts then: an existing 0 wins
    // over the configured 1, and only absent keys are filled in.
    PlayerPrefs::SetInt(persistence::PrefsKeys::Bonus("SwapHexes"), 0);
    Panel* panel = MakePanel(1);
    EXPECT_EQ(Stored(BonusType::RemoveHexFromField), 1) << "an absent key is written with the configured count";
    EXPECT_EQ(Uses(panel, BonusType::SwapHexes), 0);

    panel->OnRemoveHexFromFieldClick();
    panel->OnHexSelectedInBonusMode(cells[2]);
    panel->OnYesButtonClick();
    // The shared use lowers every count by one: removal and replacement go from 1 to 0, while the
    // swap, already at 0, must stay there and not become -1.
    for (BonusType type : Panel::kBonusTypes) {
        EXPECT_EQ(Uses(panel, type), 0) << Panel::BonusTypeName(type);
        EXPECT_EQ(Stored(type), 0) << "a restart refunds nothing";
        EXPECT_TRUE(panel->Parameters(type)->isUsagePerAdView);
    }
    // The next game reads what was shown.
    Panel* next = MakePanel(6);
    // The configured 6 is ignored because the keys now exist, each holding 0.
    EXPECT_EQ(Uses(next, BonusType::ReplaseTopHex), 0);
}

TEST_F(BonusesPanel, CooldownCountsTilesLaid) {
    auto cells = Row({forest, forest, forest});
    Panel* panel = MakePanel();
    // Set before the bonus is used, since the use starts the cooldown from this number. Each tile
    // laid then takes one off: 2, 1, 0, and the button works again at 0.
    panel->bonusParameters[BonusType::RemoveHexFromField].numberHexCooldawn = 2;
    panel->OnRemoveHexFromFieldClick();
    panel->OnHexSelectedInBonusMode(cells[2]);
    panel->OnYesButtonClick();
    EXPECT_FALSE(panel->isCanBeUsed(BonusType::RemoveHexFromField));
    EXPECT_TRUE(panel->isCanBeUsed(BonusType::SwapHexes)) << "only the bonus used cools down";
    panel->OnRemoveHexFromFieldClick();
    EXPECT_EQ(Panel::currentBonusType, BonusType::NONE) << "a click while it cools does nothing";
    panel->OnNewHexPlacedOnBoard(cells[1]);
    EXPECT_EQ(panel->Parameters(BonusType::RemoveHexFromField)->cooldown, 1);
    EXPECT_FALSE(panel->bonusButtons[BonusType::RemoveHexFromField]->interactable);
    panel->OnNewHexPlacedOnBoard(cells[1]);
    EXPECT_TRUE(panel->isCanBeUsed(BonusType::RemoveHexFromField));
    EXPECT_TRUE(panel->bonusButtons[BonusType::RemoveHexFromField]->interactable);
}

class BonusesPanelAds : public BonusesPanel {
protected:
    void SetUp() override {
        BonusesPanel::SetUp();
        auto owned = std::make_unique<services::RecordingAdsBackend>();
        // The pointer is taken before ownership moves to Advertising. It serves to count requests
        // and end advertisements, and is not to be used once Shutdown has run.
        ads = owned.get();
        services::Advertising::Initialize(std::move(owned));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the advertising goes first, then the board and
        // panel below it.
        services::Advertising::Shutdown();
        BonusesPanel::TearDown();
    }
    services::RecordingAdsBackend* ads = nullptr;
};

TEST_F(BonusesPanelAds, AnExhaustedBonusStaysClickableAndAWatchedAdAddsExactlyOne) {
    auto cells = Row({forest, forest, forest});
    // One use for each bonus and no shared counter, so a single removal exhausts that bonus and
    // leaves the others at 1.
    Panel* panel = MakePanel(1, false);
    panel->OnRemoveHexFromFieldClick();
    panel->OnHexSelectedInBonusMode(cells[2]);
    panel->OnYesButtonClick();
    auto* button = panel->bonusButtons[BonusType::RemoveHexFromField].get();
    EXPECT_TRUE(panel->Parameters(BonusType::RemoveHexFromField)->isUsagePerAdView);
    panel->OnNewHexPlacedOnBoard(cells[1]);  // the cooldown runs out on a spent bonus
    EXPECT_TRUE(button->interactable) << "its click offers the advertisement";
    EXPECT_EQ(Uses(panel, BonusType::SwapHexes), 1) << "without a shared counter the others keep theirs";

    button->Press();
    EXPECT_EQ(ads->Count(services::RecordingAdsBackend::Request::Rewarded), 1);
    EXPECT_EQ(Panel::currentBonusType, BonusType::NONE) << "the offer is no use";
    // An advertisement closed early leaves the count at 0 and the offer standing, so the next
    // press can ask for another one.
    ads->FinishRewarded(false);
    EXPECT_EQ(Uses(panel, BonusType::RemoveHexFromField), 0) << "closed early: nothing";

    button->Press();
    ads->FinishRewarded(true);
    EXPECT_EQ(Uses(panel, BonusType::RemoveHexFromField), 1);
    EXPECT_EQ(Stored(BonusType::RemoveHexFromField), 1);
    EXPECT_FALSE(panel->Parameters(BonusType::RemoveHexFromField)->isUsagePerAdView);
    EXPECT_TRUE(panel->isCanBeUsed(BonusType::RemoveHexFromField));
}

// The tutorial asks for the tile in hand to be replaced: done at once, a use spent, its next screen.
struct TestTutorial : board::TutorialProgress {
    int nextScreens = 0;
    void NextScreen() override { ++nextScreens; }
};

TEST_F(BonusesPanel, TheTutorialsReplacementNeedsNoQuestion) {
    Deal(3);
    Row({forest});
    TestTutorial tutorial;
    tutorial.isTutorial = true;
    // The lambda refers to a local, so the hook is cleared again as soon as the event has been
    // handled, before the tutorial object goes.
    board::TutorialProgress::locate = [&] { return static_cast<board::TutorialProgress*>(&tutorial); };
    Panel* panel = MakePanel();
    screens::Tutorial::ReplaceTopHexInTutorialEvent.Invoke();
    board::TutorialProgress::locate = nullptr;
    EXPECT_FALSE(panel->screenAreYouSure);
    EXPECT_EQ(tutorial.nextScreens, 1);
    // The use is taken from the same count as a replacement by click: 6 - 1 = 5.
    EXPECT_EQ(Uses(panel, BonusType::ReplaseTopHex), 5);
    EXPECT_EQ(Mode()->currentMode(), board::GameMode::Mode::CameraControl);
}

TEST_F(BonusesPanel, AQuestionOfSomeoneElseOnlyResetsThePanel) {
    Row({forest});
    Panel* panel = MakePanel();
    // The question screen's answers are static events, heard by the panel even when another screen
    // asked. With no bonus armed, a yes must spend nothing and move nothing.
    screens::UIScreenAreYouSure::OnYesButtonPressed.Invoke();
    screens::UIScreenAreYouSure::OnNoButtonPressed.Invoke();
    for (BonusType type : Panel::kBonusTypes) EXPECT_EQ(Uses(panel, type), 6);
    EXPECT_EQ(Panel::currentBonusType, BonusType::NONE);
    EXPECT_EQ(impossible + swaps + throws, 0);
}

}  // namespace
