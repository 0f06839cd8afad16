// Bonuses never run two at once: pressing one while another is in progress is refused or first
// cancels that one, spending nothing, and Escape cancels a bonus in progress before it asks whether to quit.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
