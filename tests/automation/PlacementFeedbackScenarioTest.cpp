// What the board answers while a tile waits and when it is confirmed, played through the executable
// and read from the dump: the Place button's three looks, the marks on conflicting sides, the
// highlight of a scoring chain and the effects of a quest met or failed, on its tile and in the
// task panel.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "automation/ScriptRunFixture.h"

namespace {

using nlohmann::json;
using scripttest::RunResult;
using PlacementFeedbackScenarioTest = scripttest::ScriptRunFixture;

// With the test's seed the start tile is a half town whose Left side is a field.
const std::string kFreeGame = "prefs set IsTutorial int 0\nstart\nfree 30 5\n";
const std::string kTapWaiting = "tap-world -1 0\nseconds 1\n";

std::vector<json> Dumps(const RunResult& r) {
    std::vector<json> out;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') out.push_back(json::parse(line));
    return out;
}

json Widget(const json& state, const std::string& name) {
    for (const json& w : state["widgets"])
        if (w["name"] == name) return w;
    return nullptr;
}

std::string CellName(const json& state, float x) {
    for (const json& cell : state["board"])
        if (std::abs(cell["position"][0].get<float>() - x) < 0.01f) return cell["name"];
    return "";
}

TEST_F(PlacementFeedbackScenarioTest, ThePlaceButtonAndTheMarksShowWhatConfirmingWouldDo) {
    struct Case {
        const char* what;
        std::string script;
        const char* state;
        bool interactable;
        const char* phrase;
        json marked;
    };
    const std::string river = "deck set river_straight forest_deep\ndrag-tile-to-world -1 0\nseconds 1.5\n";
    // A forest quest of 8 on a lone forest tile (6): a second forest tile beside it would make 12.
    const std::string overshoot =
        "deck set forest_deep forest_deep forest_deep\ndeck quest 0 forest_8\n"
        "drag-tile-to-world -1 0\nseconds 1.5\nclick buttonPlace\nseconds 2\n"
        "drag-tile-to-world -2 0\nseconds 1.5\n";
    const Case cases[] = {
        {"a tile that fits", river, "Place", true, "Place", json::array()},
        {"its river side turned against the field", river + kTapWaiting + kTapWaiting, "NoChain", false, "NoChain",
         {"Right"}},
        {"turned on until it fits again", river + kTapWaiting + kTapWaiting + kTapWaiting, "Place", true, "Place",
         json::array()},
        // Still pressable with the phrase "Place": only its look warns.
        {"a tile that would push a quest past its score", overshoot, "QuestFails", true, "Place", json::array()},
    };
    for (const Case& c : cases) {
        RunResult r = Play(kFreeGame + c.script + "dump -\n");
        ASSERT_EQ(r.code, 0) << c.what << r.err << r.out;
        const json state = Dumps(r).back();
        const json& button = state["placeButton"];
        EXPECT_EQ(button["state"], c.state) << c.what;
        EXPECT_EQ(button["interactable"], c.interactable) << c.what;
        EXPECT_EQ(button["phrase"], c.phrase) << c.what;
        EXPECT_EQ(state["conflictSides"], c.marked) << c.what;
        // The caption that says why shows in the quest state only, as a second line of the button
        // below its label, so that the button's place off the board keeps it clear too.
        const json caption = Widget(state, "placeQuestFails");
        EXPECT_EQ(!caption.is_null(), std::string(c.state) == "QuestFails") << c.what;
        if (!caption.is_null()) {
            const auto box = [](const json& w) { return w["rect"].get<std::vector<float>>(); };
            const std::vector<float> line = box(caption), button = box(Widget(state, "buttonPlace")),
                                     label = box(Widget(state, "buttonPlaceLabel"));
            EXPECT_TRUE(line[0] >= button[0] && line[1] >= button[1] && line[0] + line[2] <= button[0] + button[2] &&
                        line[1] + line[3] <= button[1] + button[3])
                << "the caption is not inside the button";
            EXPECT_LE(line[1] + line[3], label[1]) << "the caption runs into the label";
        }
    }

    // Confirmed, the tile leaves no mark and the button goes.
    RunResult placed = Play(kFreeGame + river + "click buttonPlace\nframes 3\ndump -\n");
    ASSERT_EQ(placed.code, 0) << placed.err;
    const json after = Dumps(placed).back();
    EXPECT_EQ(after["conflictSides"], json::array());
    EXPECT_FALSE(after["placeButton"]["shown"].get<bool>());
    EXPECT_TRUE(after["placeButton"]["state"].is_null());
}

TEST_F(PlacementFeedbackScenarioTest, AConfirmationLightsItsChainAndAClosedQuestFlashesOnItsTileAndItsRow) {
    struct Case {
        const char* quest;
        const char* kind;
        const char* mark;
        const char* text;
        int completed;
    };
    // A lone forest tile scores 6; the second forest tile makes the chain 12.
    for (const Case& c : {Case{"forest_12", "questCompleted", "\u2714", "12/12", 1},
                          Case{"forest_8", "questFailed", "\u2718", "12/8", 0}}) {
        // A second quest, right of the start tile and out of that chain, stays open below the first.
        RunResult r = Play(kFreeGame + "deck set forest_deep forest_deep forest_deep forest_deep\ndeck quest 0 " +
                           c.quest + "\ndeck quest 1 forest_16\n"
                           "drag-tile-to-world -1 0\nseconds 1.5\nclick buttonPlace\nseconds 2\n"
                           "drag-tile-to-world 1 0\nseconds 1.5\nclick buttonPlace\nseconds 2\ndump -\n"
                           "drag-tile-to-world -2 0\nseconds 1.5\nclick buttonPlace\nframes 3\ndump -\n"
                           "seconds 2\ndump -\n");
        ASSERT_EQ(r.code, 0) << c.quest << r.err << r.out;
        const std::vector<json> dumps = Dumps(r);
        ASSERT_EQ(dumps.size(), 3u);
        const json& open = dumps[0];
        const json& confirmed = dumps[1];
        // The first quest's entry is the upper one.
        json entry;
        int entries = 0;
        for (const json& w : open["widgets"])
            if (w["name"] == "hexTaskGameUI" && ++entries && (entry.is_null() || w["rect"][1] > entry["rect"][1]))
                entry = w;
        ASSERT_EQ(entries, 2) << c.quest << ": the open quests have no rows";
        EXPECT_EQ(open["effects"], json::array()) << "a lone tile's confirmation lights nothing";

        const std::string questTile = CellName(confirmed, -1.0f);
        const std::string newTile = CellName(confirmed, -2.0f);
        ASSERT_EQ(confirmed["effects"].size(), 2u) << confirmed["effects"].dump();
        const json& chain = confirmed["effects"][0];
        EXPECT_EQ(chain["kind"], "chainHighlight");
        std::vector<std::string> lit = chain["tiles"];
        std::sort(lit.begin(), lit.end());
        std::vector<std::string> both = {questTile, newTile};
        std::sort(both.begin(), both.end());
        EXPECT_EQ(lit, both);
        EXPECT_GT(chain["secondsLeft"].get<float>(), 0.5f);
        const json& quest = confirmed["effects"][1];
        EXPECT_EQ(quest["kind"], c.kind);
        EXPECT_EQ(quest["questID"], c.quest);
        EXPECT_EQ(quest["tiles"], json::array({questTile}));
        EXPECT_EQ(quest["row"]["mark"], c.mark);
        EXPECT_EQ(quest["row"]["text"], c.text);
        EXPECT_EQ(confirmed["questsCompleted"], c.completed);
        // The flashing row stands where the quest's entry stood, above the other quest's; the entry itself is gone.
        const json row = Widget(confirmed, quest["row"]["name"]);
        ASSERT_FALSE(row.is_null());
        EXPECT_EQ(row["rect"], entry["rect"]);
        int left = 0;
        for (const json& w : confirmed["widgets"]) left += w["name"] == "hexTaskGameUI";
        EXPECT_EQ(left, 1);

        const json& later = dumps[2];
        EXPECT_EQ(later["effects"], json::array());
        EXPECT_TRUE(Widget(later, quest["row"]["name"]).is_null());
    }
}

}  // namespace
