// Whole runs of the game in which what the player did on the way (turns, drops, leaving and coming
// back) must not change what a placement pays, what a goal counts or what a save brings back.
// With --seed 7 a free game's start tile is city_half at the origin, its Left side a field.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using FaithfulGameScriptTest = scripttest::ScriptRunFixture;
namespace fs = std::filesystem;

// Script lines. The camera turns to a new unconfirmed tile and back after a confirmation, so each
// step waits for it before the next tap or drag aims at the board.
std::string Drop(double x, double z) {
    std::ostringstream s;
    s << "drag-tile-to-world " << x << ' ' << z << "\nframes 60\n";
    return s.str();
}
std::string Turn(double x, double z, int times) {
    std::ostringstream s;
    for (int i = 0; i < times; ++i) s << "tap-world " << x << ' ' << z << "\nframes 40\n";
    return s.str();
}
const std::string kPlace = "click buttonPlace\nseconds 2\n";
std::string Lay(double x, double z) { return Drop(x, z) + kPlace; }
std::string Expect(const std::string& pointer, const std::string& value) {
    return "expect " + pointer + " == " + value + "\n";
}
const std::string kFreeGame = "prefs set IsTutorial int 0\nstart\nfree 30 0\n";

TEST_F(FaithfulGameScriptTest, AConfirmedTilePaysTheChainsThroughItAsItStandsWhateverCameBefore) {
    // A road of three crossings left of the start tile and a field tile above its end: a fourth
    // crossing at (-4, 0) lengthens the road to four (30) and makes a field pair (10).
    const std::string road = kFreeGame +
                             "deck set road_crossing road_crossing road_crossing field_wide road_crossing "
                             "road_crossing road_crossing road_crossing\n" +
                             Lay(-1, 0) + Lay(-2, 0) + Lay(-3, 0) + Lay(-3.5, 0.866) + Expect("/score", "30");
    struct Case {
        const char* name;
        std::string play;
    } cases[] = {
        {"dropped and placed", road + Lay(-4, 0) + Expect("/score", "70")},
        // Six turns bring it back to where it was dropped.
        {"turned full circle", road + Drop(-4, 0) + Turn(-4, 0, 6) + kPlace + Expect("/score", "70")},
        // Dropped at the road's end first, then moved on beside a lone crossing right of the start
        // tile: the road of three comes back by itself and must not be paid; the new pair is.
        {"dropped again elsewhere", road + Lay(1, 0) + Expect("/score", "30") + Drop(-4, 0) + Drop(2, 0) + kPlace +
                                        Expect("/score", "40") +
                                        "expect /board contains {\"position\": [2, 0, 0], \"confirmed\": true}\n"},
    };
    for (const Case& c : cases) {
        RunResult r = Play(c.play);
        EXPECT_EQ(r.code, 0) << c.name << ": " << r.err;
    }
}

TEST_F(FaithfulGameScriptTest, ContinuingAFreeGameBringsBackItsStartTile) {
    const std::string startTile = "expect /board contains {\"nameId\": \"city_half\", \"position\": [0, 0, 0]}\n";
    const std::string leave = "click closeGameButton\nframes 5\nclick yesButton\nseconds 2\n";
    RunResult played = Play(kFreeGame + "deck set road_crossing road_crossing road_crossing\n" + Lay(-1, 0) +
                            startTile + leave + "continue\n" + startTile);
    ASSERT_EQ(played.code, 0) << played.err;
    // A later run draws other random numbers on the way: the start tile is still the stored one.
    RunResult later = Play("start\ncontinue\n" + startTile +
                           "expect /board contains {\"nameId\": \"road_crossing\", \"position\": [-1, 0, 0]}\n");
    EXPECT_EQ(later.code, 0) << later.err;
    // Its turn comes back too, and a save from before the start tile was kept gets a random one that
    // stays from then on.
    RunResult turned = Play(
        "start\nprefs set StartHexID text city_gate\nprefs set StartHexCurrentAngle int 60\ncontinue\n"
        "expect /board contains {\"nameId\": \"city_gate\", \"position\": [0, 0, 0], \"angle\": 60, "
        "\"sides\": [\"Field\", \"City\", \"Field\", \"Field\", \"Field\", \"Field\"]}\n"
        "prefs delete StartHexID\nprefs delete StartHexCurrentAngle\ncontinue\n"
        "expect /prefs contains \"StartHexID\"\nexpect /prefs/StartHexCurrentAngle == 0\nexpect /log == []\n");
    EXPECT_EQ(turned.code, 0) << turned.err;
}

TEST_F(FaithfulGameScriptTest, TheNextStartGoesBackToTheSceneThePlayerWasLastIn) {
    // A free game is saved as the last scene while it is played (every five seconds)...
    RunResult played = Play(kFreeGame + "deck set road_crossing road_crossing road_crossing\n" + Lay(-1, 0) +
                            "seconds 6\n");
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_TRUE(fs::exists(dir / "data" / "saves" / "gameData.dat"));
    // ...so the next start resumes it instead of opening the menu.
    const std::string inGame = Expect("/scene", "\"Game\"") + Expect("/style", "\"FreeMode\"") +
                               "expect /board contains {\"nameId\": \"road_crossing\", \"position\": [-1, 0, 0]}\n";
    RunResult back = Play("start\n" + inGame + "click closeGameButton\nframes 5\nclick yesButton\nseconds 6\n");
    ASSERT_EQ(back.code, 0) << back.err;
    // The menu, where that run ended, is saved too; a map mission never is: there is no resuming one.
    RunResult menu = Play("start\n" + Expect("/scene", "\"MainMenu\"") + "mission 2\nseconds 6\n");
    ASSERT_EQ(menu.code, 0) << menu.err;
    RunResult afterMission = Play("start\n" + Expect("/scene", "\"MainMenu\"") + Expect("/log", "[]"));
    EXPECT_EQ(afterMission.code, 0) << afterMission.err;
}

TEST_F(FaithfulGameScriptTest, TwoCitiesJoinedIntoOneAreNoTwoCitiesForAMissionGoal) {
    // Mission 7 asks for two cities, of four and of three tiles; winning it opens mission 8. With
    // --seed 7 its start tile is road_town_end, a field on its Left side and a city on its Right.
    // A city of three runs left of it, another along the row above beyond a field tile, and a city
    // tile at (-4, 0) joins them into one of seven.
    RunResult r = Play("prefs set IsTutorial int -1\nprefs set LevelsUnlocked int 7\nstart\nmission 6\n"
                       // The level opens with its goals shown; a tap anywhere closes them.
                       "click missionPopupBackground\n"
                       "deck set city_full city_full city_full field_wide city_full city_full city_full "
                       "city_full city_full city_full field_wide field_wide\n" +
                       Lay(-1, 0) + Lay(-2, 0) + Lay(-3, 0) + Lay(-3.5, 0.866) + Lay(-4.5, 0.866) +
                       Lay(-5.5, 0.866) + Lay(-6.5, 0.866) + Lay(-4, 0) + Expect("/score", "120") +
                       Expect("/prefs/LevelsUnlocked", "7") +
                       // Two tiles right of the start tile make a city of three with it: now it is won.
                       Lay(1, 0) + Lay(2, 0) + Expect("/prefs/LevelsUnlocked", "8"));
    EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
