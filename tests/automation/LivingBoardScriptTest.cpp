// Whole free games in which tiles turn into others by recipe, chains merge into bonus tiles and
// vehicles drive the roads, played through the real game and its save.
// With --seed 7 a free game's start tile is city_half at the origin, its Left side a field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "automation/ScriptRunFixture.h"

namespace {

using scripttest::RunResult;
using LivingBoardScriptTest = scripttest::ScriptRunFixture;

std::string Drop(double x, double z) {
    std::ostringstream s;
    s << "drag-tile-to-world " << x << ' ' << z << "\nframes 60\n";
    return s.str();
}
const std::string kPlace = "click buttonPlace\nseconds 2\n";
std::string Lay(double x, double z) { return Drop(x, z) + kPlace; }
const std::string kFreeGame = "prefs set IsTutorial int 0\nstart\nfree 30 0\n";

// The states a run printed with `dump -`, in order.
std::vector<nlohmann::json> Dumps(const std::string& out) {
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') dumps.push_back(nlohmann::json::parse(line));
    return dumps;
}
// The board's tiles as "nameId@x,z".
std::vector<std::string> Tiles(const nlohmann::json& state) {
    std::vector<std::string> tiles;
    for (const auto& c : state["board"]) {
        std::ostringstream s;
        s << c["nameId"].get<std::string>() << '@' << c["position"][0].get<double>() << ',' << c["position"][2].get<double>();
        tiles.push_back(s.str());
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}
// A route's points as "x,z" rounded to the place.
std::vector<std::string> Route(const nlohmann::json& vehicle) {
    std::vector<std::string> out;
    for (const auto& p : vehicle["route"]) {
        std::ostringstream s;
        s.precision(3);
        s << p[0].get<double>() << ',' << p[2].get<double>();
        out.push_back(s.str());
    }
    return out;
}

TEST_F(LivingBoardScriptTest, ATileDroppedOnABoardTileTurnsItIntoTheRecipesResult) {
    const std::string laid = kFreeGame + "deck set road_straight road_bend road_bend road_bend\n" + Lay(-1, 0) +
                             "expect /recipes contains {\"hexA\": \"road_straight\", \"hexB\": \"road_bend\", "
                             "\"result\": \"road_fork\"}\nexpect /deck/hand/nameId == \"road_bend\"\n";
    struct Case {
        const char* name;
        std::string play;
    } cases[] = {
        // One save slot for the place, of the new kind: the game resumed shows the fork alone there.
        {"overlaid", laid + Drop(-1, 0) +
                         "expect /board contains {\"position\": [-1, 0, 0], \"nameId\": \"road_fork\"}\n"
                         "expect /deck/left == 2\nexpect /prefs contains {\"2 ID\": \"road_fork\"}\n"
                         "continue\nexpect /board contains {\"position\": [-1, 0, 0], \"nameId\": \"road_fork\"}\n"
                         "dump -\n"},
        {"switched off", laid + "click toggleOverlay\nexpect /toggles/overlay == false\n" + Drop(-1, 0) +
                             "expect /board contains {\"position\": [-1, 0, 0], \"nameId\": \"road_straight\"}\n"
                             "expect /deck/left == 3\n"},
        // The unconfirmed tile is the tile in hand: dropping the hand on it spends nothing.
        {"onto the unconfirmed tile", kFreeGame + "deck set road_straight road_bend\n" + Drop(-1, 0) + Drop(-1, 0) +
                                          "expect /deck/left == 2\nexpect /deck/hand/nameId == \"road_straight\"\n"},
    };
    for (const Case& c : cases) {
        RunResult r = Play(c.play);
        EXPECT_EQ(r.code, 0) << c.name << ": " << r.err;
        for (const auto& state : Dumps(r.out))
            EXPECT_EQ(Tiles(state), (std::vector<std::string>{"city_half@0,0", "road_fork@-1,0"})) << c.name;
    }
}

TEST_F(LivingBoardScriptTest, AChainOfThreeMergesIntoABonusTileThatAResumedGameBringsBack) {
    const std::string merged = kFreeGame +
                               "deck set forest_deep forest_deep forest_deep forest_deep\n"
                               "click toggleMerge\nexpect /toggles/merge == true\n" +
                               Lay(1, 0) + Lay(2, 0) + "expect /board contains {\"position\": [2, 0, 0]}\n" + Lay(3, 0) +
                               "seconds 1\nexpect /toggles/merging == false\n"
                               "dump -\n";
    RunResult r = Play(merged + "continue\nseconds 1\ndump -\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dumps = Dumps(r.out);
    ASSERT_EQ(dumps.size(), 2u);
    for (const auto& state : dumps) EXPECT_EQ(Tiles(state), (std::vector<std::string>{"bonus@3,0", "city_half@0,0"}));
}

// The board's switches stand as the player left them, in the next game and the next run; a data
// directory that never stored them starts them as built: overlay on, merge off.
TEST_F(LivingBoardScriptTest, TheSwitchesStandAsThePlayerLeftThemInLaterGames) {
    RunResult first = Play(kFreeGame + "expect /toggles/overlay == true\nexpect /toggles/merge == false\n"
                                       "click toggleOverlay\nclick toggleMerge\n"
                                       "expect /prefs contains {\"OverlaySwitch\": 0, \"MergeSwitch\": 1}\n"
                                       "free 30 0\nexpect /toggles/overlay == false\nexpect /toggles/merge == true\n");
    ASSERT_EQ(first.code, 0) << first.err;
    RunResult next = Play("start\nfree 30 0\nexpect /toggles/overlay == false\nexpect /toggles/merge == true\n"
                          "click toggleMerge\n"
                          "deck set forest_deep forest_deep forest_deep forest_deep\n" +
                          Lay(1, 0) + Lay(2, 0) + Lay(3, 0) + "seconds 1\nexpect /board/3/nameId == \"forest_deep\"\n");
    EXPECT_EQ(next.code, 0) << next.err;
}

TEST_F(LivingBoardScriptTest, ACarDrivesToTheNewEndOfAGrowingRoadAndComesBackWithTheGame) {
    const std::string road = kFreeGame + "deck set road_straight road_straight road_straight road_straight\n" + Lay(-1, 0) +
                             Lay(-1.5, 0.866) +
                             "expect /vehicles/0/name == \"1 Car\"\nexpect /vehicles/0/kind == \"Car\"\n"
                             "expect /prefs/NumberCars == 1\n" +
                             Lay(-2, 1.732);
    // The car reaches the new end within one trip there and back.
    std::string reach;
    for (int i = 0; i < 24; ++i) reach += "seconds 0.25\ndump -\n";
    // Vehicles come back once the chains were searched again, one restored tile per physics step.
    RunResult r = Play(road + reach + "continue\nseconds 1\nexpect /vehicles/0/name == \"1 Car\"\n"
                                      "expect /vehicles/0/driving == true\ndump -\ndeck set road_straight\n" +
                                      Lay(-2.5, 2.598) + "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto dumps = Dumps(r.out);
    ASSERT_EQ(dumps.size(), 26u);
    const std::vector<std::string> grown = {"-2,1.73", "-1.5,0.866", "-1,0"};
    bool reached = false;
    for (size_t i = 0; i < 24; ++i) {
        ASSERT_EQ(dumps[i]["vehicles"].size(), 1u);
        EXPECT_EQ(Route(dumps[i]["vehicles"][0]), grown);
        const auto& at = dumps[i]["vehicles"][0]["position"];
        if (std::hypot(at[0].get<double>() + 2.0, at[2].get<double>() - 1.7320508) < 0.1) reached = true;
    }
    EXPECT_TRUE(reached) << "the car never stood on the new end tile";
    // Resumed: the same one car on the same route, each point on a tile, and it still grows.
    ASSERT_EQ(dumps[24]["vehicles"].size(), 1u);
    EXPECT_EQ(Route(dumps[24]["vehicles"][0]), grown);
    for (const auto& tile : dumps[24]["vehicles"][0]["routeTiles"]) EXPECT_FALSE(tile.is_null());
    ASSERT_EQ(dumps[25]["vehicles"].size(), 1u);
    EXPECT_EQ(Route(dumps[25]["vehicles"][0]), (std::vector<std::string>{"-2.5,2.6", "-2,1.73", "-1.5,0.866", "-1,0"}));
}

}  // namespace
