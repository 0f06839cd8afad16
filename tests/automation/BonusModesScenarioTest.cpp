// Bonuses never run two at once: pressing one while another is in progress is refused or first
// cancels that one, spending nothing, and Escape cancels a bonus in progress before it asks whether to quit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using BonusModesScenarioTest = scripttest::ScriptRunFixture;

const std::string kStart = "prefs set IsTutorial int 0\nstart\nfree 30 5\nframes 5\n";
const std::string kEscape = "key down escape\nkey up escape\nframes 3\n";

// The bonus buttons by their scene names; "UIBonusHex" deals the wild tile.
struct Bonus {
    const char* button;
    const char* expectRunning;  // checks that hold while it alone is in progress
};

const Bonus kRemove{"RemoveHexFromField",
                    "expect /mode == \"BonusAction\"\nexpect /bonuses/current == \"RemoveHexFromField\"\n"
                    "expect /bonuses/instruction == \"RemoveHexFromFieldWhatToDoByClicking\"\n"
                    "expect /bonusHex/active == false\nexpect /bonusHex/amount == 3\n"};
const Bonus kSwap{"SwapHexes",
                  "expect /mode == \"BonusAction\"\nexpect /bonuses/current == \"SwapHexes\"\n"
                  "expect /bonuses/instruction == \"SwapHexesWhatToDoByClicking\"\n"
                  "expect /bonusHex/active == false\nexpect /bonusHex/amount == 3\n"};
const Bonus kReplace{"ReplaseTopHex",
                     "expect /mode == \"BonusAction\"\nexpect /bonuses/current == \"ReplaseTopHex\"\n"
                     "expect /bonuses/question == true\nexpect /bonuses/instruction == null\n"
                     "expect /bonusHex/active == false\nexpect /bonusHex/amount == 3\n"};
const Bonus kWild{"UIBonusHex",
                  "expect /mode == \"CameraControl\"\nexpect /bonuses/current == \"NONE\"\n"
                  "expect /bonuses/question == false\nexpect /bonuses/instruction == null\n"
                  "expect /bonusHex/active == true\nexpect /bonusHex/amount == 2\n"};

// Nothing in progress, nothing spent, no card up.
const std::string kIdle =
    "expect /mode == \"CameraControl\"\nexpect /bonuses/current == \"NONE\"\nexpect /bonuses/question == false\n"
    "expect /bonuses/instruction == null\nexpect /bonusHex/active == false\nexpect /bonusHex/amount == 3\n"
    "expect /screens == []\n";

std::string NothingSpent() {
    std::string checks;
    for (const char* type : {"RemoveHexFromField", "SwapHexes", "ReplaseTopHex"})
        checks += std::string("expect /bonuses/items/") + type + "/usesLeft == 6\nexpect /bonuses/items/" + type +
                  "/cooldown == 0\n";
    return checks;
}

std::string Press(const Bonus& bonus) { return std::string("click ") + bonus.button + "\nframes 3\n"; }

TEST_F(BonusModesScenarioTest, PressingABonusWhileAnotherRunsLeavesOneConsistentState) {
    // The panel keeps its other buttons off while one of its bonuses runs: their press is refused.
    // The wild tile's button and a panel button pressed with a wild tile dealt cancel the other first.
    // A question up keeps every button under it out of reach.
    struct Case {
        const Bonus& running;
        const Bonus& pressed;
        const Bonus& after;
    };
    const Case cases[] = {
        {kSwap, kWild, kWild},       {kRemove, kWild, kWild},       {kReplace, kWild, kReplace},
        {kWild, kSwap, kSwap},       {kWild, kRemove, kRemove},     {kWild, kReplace, kReplace},
        {kSwap, kRemove, kSwap},     {kRemove, kReplace, kRemove},  {kReplace, kSwap, kReplace},
    };
    for (const Case& c : cases) {
        RunResult r = Play(kStart + Press(c.running) + c.running.expectRunning + Press(c.pressed) +
                           c.after.expectRunning + NothingSpent());
        EXPECT_EQ(r.code, 0) << c.running.button << " then " << c.pressed.button << "\n" << r.err << r.out;
    }
}

TEST_F(BonusModesScenarioTest, EscapeCancelsTheBonusInProgressThenAsksToQuit) {
    for (const Bonus* bonus : {&kRemove, &kSwap, &kReplace, &kWild}) {
        RunResult r = Play(kStart + Press(*bonus) + bonus->expectRunning + kEscape + kIdle + NothingSpent() + kEscape +
                           "expect /screens contains \"UIScreenQuestions\"\n");
        EXPECT_EQ(r.code, 0) << bonus->button << "\n" << r.err << r.out;
    }
}

TEST_F(BonusModesScenarioTest, EscapeTakesBackAWildTileBeingChosenOnTheBoard) {
    RunResult r = Play(kStart + Press(kWild) + "drag-tile-to-world 1 0\nseconds 1\nexpect /bonusHex/stage == \"SelectType\"\n" +
                       "expect /mode == \"BonusOverlaySelectHex\"\n" + kEscape + kIdle +
                       "expect /unconfirmed == null\nexpect /bonusHex/previews == 0\n");
    EXPECT_EQ(r.code, 0) << r.err << r.out;
}

// The remove question asks about the tile picked: wherever that tile stands on the screen, the card
// leaves it in sight (it once stood over a tile high on the screen).
TEST_F(BonusModesScenarioTest, TheRemoveQuestionLeavesThePickedTileInSight) {
    // Laid round the start tile, from high on the screen to low.
    const std::vector<glm::vec2> picks = {{1, 1.732f}, {0.5f, 0.866f}, {-1, 0}, {0.5f, -0.866f}};
    std::string script = kStart + "deck set forest_deep forest_deep forest_deep forest_deep forest_deep\n";
    for (const glm::vec2& at : {picks[1], picks[0], picks[2], picks[3]}) {
        std::ostringstream lay;
        lay << "drag-tile-to-world " << at.x << ' ' << at.y << "\nseconds 1.5\nclick buttonPlace\nseconds 2\n";
        script += lay.str();
    }
    for (const glm::vec2& p : picks) {
        std::ostringstream ask;
        ask << "click RemoveHexFromField\nframes 3\ntap-world " << p.x << ' ' << p.y
            << "\nframes 3\nexpect /bonuses/question == true\ndump -\nclick noButton\nframes 3\n";
        script += ask.str();
    }
    RunResult r = Play(script);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    std::istringstream lines(r.out);
    size_t asked = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        const nlohmann::json state = nlohmann::json::parse(line);
        ASSERT_LT(asked, picks.size());
        const glm::vec2 pick = picks[asked++];
        // The card round its question and its two answers.
        glm::vec2 min(1e9f), max(-1e9f);
        for (const auto& w : state["widgets"])
            if (w["name"] == "questionText" || w["name"] == "yesButton" || w["name"] == "noButton") {
                const glm::vec2 at(w["rect"][0], w["rect"][1]), size(w["rect"][2], w["rect"][3]);
                min = glm::min(min, at);
                max = glm::max(max, at + size);
            }
        ASSERT_LT(min.x, max.x) << "no question shown";
        for (const auto& cell : state["board"]) {
            const glm::vec2 at(cell["position"][0], cell["position"][2]);
            if (glm::length(at - pick) > 0.1f) continue;
            const glm::vec2 screen(cell["screen"][0], cell["screen"][1]);
            EXPECT_FALSE(screen.x > min.x && screen.x < max.x && screen.y > min.y && screen.y < max.y)
                << "the tile at " << pick.x << ", " << pick.y << " (" << screen.x << ", " << screen.y
                << ") is under the question";
        }
    }
    EXPECT_EQ(asked, picks.size());
}

}  // namespace
