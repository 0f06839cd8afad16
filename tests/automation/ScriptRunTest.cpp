// Whole runs of the executable with scenario scripts: exit codes, messages and the state dump.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "automation/ScriptRunFixture.h"

namespace fs = std::filesystem;

namespace {

using scripttest::RunResult;
using ScriptRunTest = scripttest::ScriptRunFixture;

// The expect lines check the state inside the running game and reach the test through the exit
// code; the dump is for what is easier to check out here, such as the sizes of lists.
TEST_F(ScriptRunTest, StartReachesTheMenuAndAFreeGameDealsItsDeck) {
    RunResult r = Play(
        "prefs set IsTutorial int 0\n"
        "start\n"
        "expect /scene == \"MainMenu\"\n"
        "free 12 2\n"
        "expect /scene == \"Game\"\n"
        "expect /style == \"FreeMode\"\n"
        "expect /mode == \"CameraControl\"\n"
        "expect /prefs/IsTutorial == 0\n"
        "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The whole of standard output is parsed as one JSON text, so anything printed beside the
    // single dump would make the parse throw.
    auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["sideKinds"].size(), 12u);
    // The tile kinds have a lower bound and not an exact count, so adding kinds does not break the
    // test.
    EXPECT_GE(state["tileKinds"].size(), 40u);
}

// Three tiles are set and one is laid, so the deck stands at 2 left with index 1, and the same 2
// must come back from the prefs and again after continuing. The tap falls on the waiting tile's
// own place and turns it to 60 degrees; that angle has to survive the save. The final check on the
// log also demands that nothing was logged along the way.
TEST_F(ScriptRunTest, APlayerLaysATileLeavesAndContinuesTheSavedGame) {
    RunResult r = Play(
        "prefs set IsTutorial int 0\n"
        "start\n"
        "click freeGame\n"
        "frames 3\n"
        "expect /screens contains \"UIScreenFreeGamePopup\"\n"
        "click newGame\n"
        "seconds 1\n"
        "expect /scene == \"Game\"\n"
        "deck set forest_deep forest_deep forest_deep\n"
        "drag-tile-to-world 1 0\n"
        "frames 10\n"
        "expect /mode == \"EditCell\"\n"
        "expect /unconfirmed != null\n"
        "expect /placeButton/interactable == true\n"
        "tap-world 1 0\n"
        "frames 30\n"
        "expect /board contains {\"nameId\": \"forest_deep\", \"angle\": 60, \"confirmed\": false}\n"
        "click buttonPlace\n"
        "seconds 2\n"
        "expect /mode == \"CameraControl\"\n"
        "expect /unconfirmed == null\n"
        "expect /deck/left == 2\n"
        "expect /board contains {\"nameId\": \"forest_deep\", \"position\": [1, 0, 0], \"confirmed\": true}\n"
        "expect /prefs/CurrentHexIndex == 1\n"
        "click closeGameButton\n"
        "frames 5\n"
        "click yesButton\n"
        "seconds 2\n"
        "expect /scene == \"MainMenu\"\n"
        "expect /prefs/RemainsNumberHexes == 2\n"
        "click freeGame\n"
        "frames 3\n"
        "click continueGame\n"
        "seconds 3\n"
        "expect /scene == \"Game\"\n"
        "expect /deck/left == 2\n"
        "expect /board contains {\"nameId\": \"forest_deep\", \"position\": [1, 0, 0], \"angle\": 60}\n"
        "expect /log == []\n");
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(ScriptRunTest, TheGuidesExamplePlaysAsWritten) {
    // The indented lines after "## Example" in docs/automation.md.
    std::ifstream guide(fs::path(HEXMOOR_SOURCE_ASSETS).parent_path() / "docs" / "automation.md");
    ASSERT_TRUE(guide);
    std::string line, script;
    bool inExample = false;
    while (std::getline(guide, line)) {
        // Each heading of this level sets the flag anew, so the section after the example switches
        // it off. Deeper headings start with "###" and do not match the prefix.
        if (line.rfind("## ", 0) == 0) inExample = line == "## Example";
        else if (inExample && line.rfind("    ", 0) == 0) script += line.substr(4) + "\n";
    }
    // A renamed heading or another indent in the guide would leave the script empty; stopping here
    // says so plainly.
    ASSERT_FALSE(script.empty());
    RunResult r = Play(script);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["scene"], "Game");
}

TEST_F(ScriptRunTest, AFailedCheckNamesItsLineAndExitsOne) {
    RunResult r = Play("start\n# a comment\nexpect /scene == \"Game\"\nexpect /scene == \"MainMenu\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("/scene is \"MainMenu\""), std::string::npos) << r.err;
}

// Exit code 2 marks a script that was refused, apart from 1 for a failed check. Names of keys,
// scenes and tile kinds are refused in the same way as unknown commands and missing arguments.
TEST_F(ScriptRunTest, BadScriptsExitTwoBeforeAnythingRuns) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"start\nfrobnicate\n", "line 2: unknown command 'frobnicate'"},
        {"key down hyperspace\n", "line 1: unknown key 'hyperspace'"},
        {"scene Atlantis\n", "line 1: unknown scene 'Atlantis'"},
        {"frames\n", "line 1: usage: frames N"},
        {"deck set no_such_tile\n", "line 1: unknown tile kind 'no_such_tile'"},
    };
    for (const auto& c : cases) {
        RunResult r = Play(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " gave: " << r.err;
    }
}

TEST_F(ScriptRunTest, PrefsWrittenByAScriptLastIntoTheNextRun) {
    ASSERT_EQ(Play("prefs set LevelsUnlocked int 4\nprefs set Language text ru\n").code, 0);
    RunResult r = Play("expect /prefs/LevelsUnlocked == 4\nexpect /prefs/Language == \"ru\"\nprefs delete Language\n"
                 "expect /prefs contains \"Language\"\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
}

}  // namespace
