// A free game played to the end of its deck through the executable: the summary card waits for the
// board to settle, reports what the board holds, and leads to a fresh game, back to the menu with
// the finished game kept, or back to the board, whose bonuses may still bring a tile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using FreeGameSummaryScenarioTest = scripttest::ScriptRunFixture;

// Three deep forests in a row east of the start tile. The first carries a quest for 8 forest points
// that the second overshoots (12); the second's quest for 12 is met at once and deals two reward
// tiles, which the script replaces with the third forest.
const std::string kPlayedOut =
    "prefs set IsTutorial int 0\nstart\nfree 30 5\n"
    "deck set forest_deep forest_deep forest_deep\ndeck quest 0 forest_8\ndeck quest 1 forest_12\n"
    "drag-tile-to-world 1 0\nseconds 1\nclick buttonPlace\nseconds 2\n"
    "drag-tile-to-world 2 0\nseconds 1\nclick buttonPlace\nseconds 2\n"
    "expect /deck/left == 3\nexpect /freeGameSummary == null\n"
    "deck set forest_deep\n"
    "drag-tile-to-world 3 0\nseconds 1\nclick buttonPlace\nframes 30\n"
    "expect /deck/left == 0\nexpect /freeGameSummary == null\nseconds 2\n";

const char* kSummary =
    "expect /freeGameSummary == {\"score\": 30, \"questsCompleted\": 1, \"questsFailed\": 1, "
    "\"longestChains\": [{\"type\": \"Forest\", \"tiles\": 3}]}\n";

TEST_F(FreeGameSummaryScenarioTest, APlayedOutDeckShowsWhatTheBoardHolds) {
    RunResult r = Play(kPlayedOut + kSummary +
                       "expect /screens contains \"UIScreenFreeGameSummary\"\n"
                       // The card is modal: the keys move no camera and Escape asks nothing.
                       "key down escape\nkey up escape\nframes 3\nexpect /screens == [\"UIScreenFreeGameSummary\"]\n"
                       "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    // The one chain row stands in the middle of the card, not in the left of two columns.
    const auto state = nlohmann::json::parse(r.out.substr(r.out.rfind("\n{") + 1));
    nlohmann::json row, card;
    for (const auto& w : state["widgets"]) {
        if (w["name"] == "summaryChain0") row = w["rect"];
        if (w["name"] == "Card") card = w["rect"];
    }
    ASSERT_FALSE(row.is_null() || card.is_null()) << state["widgets"].dump();
    EXPECT_NEAR(row[0].get<float>() + row[2].get<float>() / 2, card[0].get<float>() + card[2].get<float>() / 2, 1.0f);
}

TEST_F(FreeGameSummaryScenarioTest, NewGameStartsAFreshFreeGame) {
    RunResult r = Play(kPlayedOut + "click newGame\nframes 120\n"
                       "expect /scene == \"Game\"\nexpect /style == \"FreeMode\"\nexpect /deck/left == 30\n"
                       "expect /score == 0\nexpect /questsCompleted == 0\nexpect /freeGameSummary == null\n"
                       "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const auto state = nlohmann::json::parse(r.out.substr(r.out.rfind("\n{") + 1));
    EXPECT_EQ(state["board"].size(), 1u) << "only the new start tile";
}

TEST_F(FreeGameSummaryScenarioTest, TheMenuKeepsTheFinishedGameWhichShowsItsSummaryAgain) {
    RunResult r = Play(kPlayedOut + "click menu\nframes 120\nexpect /scene == \"MainMenu\"\n"
                       "continue\nseconds 3\nexpect /board/3 != null\n" + kSummary);
    EXPECT_EQ(r.code, 0) << r.err << r.out;
}

TEST_F(FreeGameSummaryScenarioTest, BackOnTheBoardABonusTileIsPlayedAndTheCardComesAgain) {
    RunResult r = Play(kPlayedOut + "click backToBoard\nseconds 3\nexpect /freeGameSummary == null\n"
                       // Removing a laid tile deals one in its place.
                       "click RemoveHexFromField\nframes 3\ntap-world 3 0\nframes 5\nclick yesButton\nseconds 1\n"
                       "expect /deck/left == 1\ndeck set forest_deep\n"
                       "drag-tile-to-world 3 0\nseconds 1\nclick buttonPlace\nseconds 3\n"
                       "expect /screens contains \"UIScreenFreeGameSummary\"\n");
    EXPECT_EQ(r.code, 0) << r.err << r.out;
}

}  // namespace
