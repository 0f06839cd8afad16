// The game screen played through the executable, the way a player meets it: taps on the tile in
// hand, fingers that start on buttons, pinches, drops near the Place button, input behind popups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>
#include <nlohmann/json.hpp>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "automation/ScriptRunFixture.h"

namespace {

using nlohmann::json;
using scripttest::RunResult;
using GameScreenScenarioTest = scripttest::ScriptRunFixture;

const std::string kFreeGame =
    "prefs set IsTutorial int 0\n"
    "start\n"
    "free 30 5\n"
    "deck set forest_deep forest_deep forest_deep forest_deep\n";

json LastDump(const RunResult& r) {
    const auto end = r.out.find_last_not_of('\n');
    const auto start = r.out.rfind('\n', end);
    return json::parse(r.out.substr(start == std::string::npos ? 0 : start + 1));
}

json FirstDump(const RunResult& r) { return json::parse(r.out.substr(0, r.out.find('\n'))); }

// The board cell whose centre the main camera sees nearest to a screen point.
std::string NearestCell(const json& state, glm::vec2 point) {
    std::string nearest;
    float best = 1e9f;
    for (const json& cell : state["board"]) {
        const float d = glm::distance(point, glm::vec2(cell["screen"][0].get<float>(), cell["screen"][1].get<float>()));
        if (d < best) best = d, nearest = cell["name"].get<std::string>();
    }
    return nearest;
}

// A drag from the tile in hand (at the bottom centre of the 1280x720 screen) up onto the board.
std::string DragFromHand(float x, float y) {
    std::string s = "pointer down 640 110\npointer move 640 200\npointer move 640 300\n";
    s += "pointer move " + std::to_string(x) + " " + std::to_string(y) + "\nframes 3\n";
    return s;
}

TEST_F(GameScreenScenarioTest, ATapOnTheTileInHandLeavesTheCamerasWorking) {
    // Tapped with no tile waiting and with one waiting: each time the board goes back to its mode
    // and the keys move the camera again.
    RunResult r = Play(kFreeGame +
                       "drag-tile-to-world 1 0\nseconds 1.5\n"
                       "expect /mode == \"EditCell\"\n"
                       "pointer down 640 110\npointer up 640 110\nseconds 0.5\n"
                       "expect /mode == \"EditCell\"\n"
                       "expect /unconfirmed != null\n"
                       "click buttonPlace\nseconds 2\n"
                       "pointer down 640 110\npointer up 640 110\nseconds 0.5\n"
                       "expect /mode == \"CameraControl\"\n"
                       "dump -\nkey down a\nseconds 0.5\nkey up a\ndump -\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const json before = FirstDump(r);
    EXPECT_LT(LastDump(r)["camera"]["position"][0].get<float>(), before["camera"]["position"][0].get<float>() - 0.1f);
}

TEST_F(GameScreenScenarioTest, AFingerPansTheBoardOnlyWhenItStartsOnTheBoard) {
    struct Case {
        const char* what;
        const char* from;  // where the finger goes down
        bool pans;
    };
    for (const Case& c : {Case{"on the board", "700 500", true}, Case{"on the Recenter button", "1050 680", false},
                          Case{"on the tile in hand", "640 110", false}}) {
        RunResult r = Play(kFreeGame + "touch2 up 0 0\nseconds 0.5\ndump -\n" + "pointer down " + c.from +
                           "\nframes 2\npointer move 700 450\npointer move 650 400\npointer move 600 350\n"
                           "pointer move 550 300\nframes 2\ndump -\npointer up 550 300\nseconds 0.5\n"
                           "expect /mode != \"DrugAndDropStart\"\n");
        ASSERT_EQ(r.code, 0) << c.what << r.err;
        const json before = FirstDump(r)["camera"]["position"];
        const json after = LastDump(r)["camera"]["position"];
        const float moved = std::hypot(after[0].get<float>() - before[0].get<float>(),
                                       after[2].get<float>() - before[2].get<float>());
        EXPECT_EQ(moved > 0.5f, c.pans) << c.what << ": camera moved " << moved;
    }
}

TEST_F(GameScreenScenarioTest, APinchZoomOutStaysWhereTheTouchCameraLeftIt) {
    // The desktop camera's height band (up to 22) must not pull back what the pinch did.
    std::string pinch = kFreeGame + "pointer down 340 400\ntouch2 down 940 400\nframes 2\n";
    for (int step = 1; step <= 12; ++step) {
        pinch += "pointer move " + std::to_string(340 + step * 23) + " 400\n";
        pinch += "touch2 move " + std::to_string(940 - step * 23) + " 400\n";
    }
    pinch += "frames 2\ntouch2 up 664 400\npointer up 616 400\nseconds 1\n"
             "expect /camera/position/1 > 22.5\n"
             "expect /camera/position/1 <= 28.01\n"
             "seconds 1\ndump -\n";
    RunResult r = Play(pinch);
    EXPECT_EQ(r.code, 0) << r.err << r.out;
}

// Where the main camera sees a world point, from the pose in the dump (vertical field of view,
// rotation yaw about y after pitch about x), in pixels with the origin at the bottom left.
glm::vec2 ScreenOf(const json& camera, glm::vec3 world, glm::vec2 screen) {
    const glm::vec3 c(camera["position"][0], camera["position"][1], camera["position"][2]);
    const glm::quat rot = glm::angleAxis(glm::radians(camera["euler"][1].get<float>()), glm::vec3(0, 1, 0)) *
                          glm::angleAxis(glm::radians(camera["euler"][0].get<float>()), glm::vec3(1, 0, 0));
    const glm::vec3 d = world - c;
    const float z = glm::dot(d, rot * glm::vec3(0, 0, 1));
    const float k = 1.0f / std::tan(glm::radians(camera["fieldOfView"].get<float>()) * 0.5f) / z * screen.y * 0.5f;
    return screen * 0.5f + glm::vec2(glm::dot(d, rot * glm::vec3(1, 0, 0)), glm::dot(d, rot * glm::vec3(0, 1, 0))) * k;
}

TEST_F(GameScreenScenarioTest, ThePlaceButtonCoversNoPlaceZoneAndNeverTakesADrop) {
    // A tile waits right of the start tile; a second drag shows the place zones.
    const std::string waiting = kFreeGame + "drag-tile-to-world 1 0\nseconds 1.5\n" + DragFromHand(640, 300);
    RunResult r = Play(waiting + "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const json state = LastDump(r);
    ASSERT_TRUE(state["placeButton"]["shown"].get<bool>());
    json button;
    for (const json& w : state["widgets"])
        if (w["name"] == "buttonPlace") button = w["rect"];
    ASSERT_FALSE(button.is_null());
    const glm::vec2 min(button[0], button[1]), size(button[2], button[3]);
    const glm::vec2 screen(1280, 720);
    // The projection is the game's: each cell's dumped screen point agrees with it.
    for (const json& cell : state["board"]) {
        const glm::vec2 at = ScreenOf(state["camera"], {cell["position"][0], cell["position"][1], cell["position"][2]}, screen);
        ASSERT_NEAR(at.x, cell["screen"][0].get<float>(), 1.0f);
        ASSERT_NEAR(at.y, cell["screen"][1].get<float>(), 1.0f);
    }
    ASSERT_FALSE(state["zones"].empty());
    for (const json& zone : state["zones"]) {
        const glm::vec2 at = ScreenOf(state["camera"], {zone[0], zone[1], zone[2]}, screen);
        const bool inside = at.x >= min.x && at.x <= min.x + size.x && at.y >= min.y && at.y <= min.y + size.y;
        EXPECT_FALSE(inside) << "the Place button covers the place zone at " << zone.dump();
    }

    // Released over the button itself, the drag is not swallowed as a release over the interface:
    // it lands where the board is, as if the button were not there.
    const glm::vec2 centre = min + size * 0.5f;
    RunResult drop = Play(waiting + "pointer move " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                          "\nframes 2\npointer up " + std::to_string(centre.x) + " " + std::to_string(centre.y) +
                          "\nseconds 1\ndump -\n");
    ASSERT_EQ(drop.code, 0) << drop.err;
    const json after = LastDump(drop);
    EXPECT_NE(after["mode"], "DrugAndDropStart");
    EXPECT_NE(after["mode"], "DrugAndDropRelesed");
}

TEST_F(GameScreenScenarioTest, NoInputReachesTheCameraBehindAModalCard) {
    struct Case {
        const char* what;
        std::string open;
    };
    for (const Case& c : {Case{"quit question", "click closeGameButton\nframes 3\nexpect /screens contains \"UIScreenQuestions\"\n"},
                          Case{"in-game settings", "click buttonSettings\nframes 3\nexpect /settings/inGamePanelShown == true\n"}}) {
        RunResult r = Play(kFreeGame + "dump -\n" + c.open +
                           "key down w\nkey down q\nseconds 1\nkey up w\nkey up q\nwheel 5\nframes 3\n"
                           "pointer down 300 500\npointer move 400 550\npointer move 500 600\npointer up 500 600\nframes 3\n"
                           "dump -\n");
        ASSERT_EQ(r.code, 0) << c.what << r.err << r.out;
        EXPECT_EQ(LastDump(r)["camera"], FirstDump(r)["camera"]) << c.what;
    }
    // The lose popup of a map mission: its last tile laid without the goals met.
    RunResult lose = Play(
        "prefs set IsTutorial int 0\nstart\nmission 3\nclick missionPopupBackground\nframes 3\n"
        "deck set forest_deep\n" + std::string("drag-tile-to-world 1 0\nseconds 1\nclick buttonPlace\nseconds 2.5\n") +
        "expect /screens contains \"UIScreenLosePopup\"\ndump -\n"
        "key down s\nkey down e\nseconds 1\nkey up s\nkey up e\nwheel -5\nframes 3\ndump -\n");
    ASSERT_EQ(lose.code, 0) << lose.err << lose.out;
    EXPECT_EQ(LastDump(lose)["camera"], FirstDump(lose)["camera"]);
}

TEST_F(GameScreenScenarioTest, EscapeAsksTheQuitQuestionAndAnEmptyNextBoxIsHidden) {
    RunResult r = Play(kFreeGame +
                       "key down escape\nkey up escape\nframes 3\n"
                       "expect /screens contains \"UIScreenQuestions\"\n"
                       "key down escape\nkey up escape\nframes 3\n"
                       "expect /screens == []\n"
                       "expect /mode == \"CameraControl\"\n"
                       "expect /widgets contains {\"name\": \"NextLabel\"}\n"
                       "deck set forest_deep\nframes 3\n"
                       "expect /deck/left == 1\n"
                       "dump -\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const json state = LastDump(r);  // kept: a loop over a member of a temporary reads freed memory
    for (const json& w : state["widgets"]) EXPECT_NE(w["name"], "NextLabel") << "nothing comes next";
}

TEST_F(GameScreenScenarioTest, ThePlaceButtonKeepsClearOfTheTrayAndTheOtherWidgetsAndStaysWithItsTileAtEverySize) {
    // At 800x600 a tile right of the start tile once put the button on the tiles-left badge, which
    // stands out of the tray's corner, and then under the bonus buttons.
    for (const char* size : {"800x600", "1280x720", "1920x1080"}) {
        RunResult r = Play(kFreeGame + "drag-tile-to-world 1 0\nseconds 1.5\ndump -\n", std::string("--size ") + size);
        ASSERT_EQ(r.code, 0) << size << r.err;
        const json state = LastDump(r);
        json rects = json::object();
        for (const json& w : state["widgets"]) rects[w["name"].get<std::string>()] = w["rect"];
        ASSERT_TRUE(rects.contains("buttonPlace")) << size;
        const json& button = rects["buttonPlace"];
        for (const char* other : {"Hexes Left Badge", "NextLabel", "RemoveHexFromField", "SwapHexes", "ReplaseTopHex",
                                  "UIBonusHex", "ScorePanel", "closeGameButton"}) {
            ASSERT_TRUE(rects.contains(other)) << size << " " << other;
            const json& o = rects[other];
            const bool apart = button[0].get<float>() >= o[0].get<float>() + o[2].get<float>() ||
                               o[0].get<float>() >= button[0].get<float>() + button[2].get<float>() ||
                               button[1].get<float>() >= o[1].get<float>() + o[3].get<float>() ||
                               o[1].get<float>() >= button[1].get<float>() + button[3].get<float>();
            EXPECT_TRUE(apart) << size << ": the Place button " << button.dump() << " touches " << other << " " << o.dump();
        }
        // It stays with the tile it confirms: at 800x600 it once fell back a ring out, beside the start tile.
        const glm::vec2 centre(button[0].get<float>() + button[2].get<float>() * 0.5f,
                               button[1].get<float>() + button[3].get<float>() * 0.5f);
        EXPECT_EQ(NearestCell(state, centre), state["unconfirmed"]) << size << ": the Place button " << button.dump();
    }
}

TEST_F(GameScreenScenarioTest, InTheFirstLessonTheRingIsOnScreenAndThePlaceButtonStaysWithItsTileClearOfTheCard) {
    // The waiting tile stands above and right of the start tile: the button once fell below the start
    // tile, or under the card, and the card itself once hid the tile's top. The ring round the tile in
    // hand ran off the bottom of the screen.
    for (const char* size : {"800x600", "1280x720", "1920x1080"}) {
        RunResult r = Play("start\nmission 0\nseconds 1\ndump -\ndrag-tile-to-world 0.5 0.87\nseconds 1\n"
                           "tap-world 0.5 0.87\nseconds 0.5\nexpect /placeButton/shown == true\ndump -\n",
                           std::string("--size ") + size);
        ASSERT_EQ(r.code, 0) << size << r.err << r.out;
        bool ringShown = false;
        const json first = FirstDump(r);
        for (const json& w : first["widgets"])
            if (w["name"] == "TutorialRing") {
                ringShown = true;
                EXPECT_GE(w["rect"][1].get<float>(), 0.0f) << size << " " << w["rect"];
            }
        EXPECT_TRUE(ringShown) << size;
        const json state = LastDump(r);
        json button, card;
        for (const json& w : state["widgets"]) {
            if (w["name"] == "buttonPlace") button = w["rect"];
            if (w["name"] == "TutorialCard") card = w["rect"];
        }
        ASSERT_FALSE(button.is_null() || card.is_null()) << size;
        const glm::vec2 min(button[0], button[1]), max = min + glm::vec2(button[2], button[3]);
        const glm::vec2 cardMin(card[0], card[1]), cardMax = cardMin + glm::vec2(card[2], card[3]);
        EXPECT_TRUE(min.x >= cardMax.x || max.x <= cardMin.x || min.y >= cardMax.y || max.y <= cardMin.y)
            << size << ": the Place button " << button << " under the card " << card;
        const glm::vec2 centre = (min + max) * 0.5f;
        EXPECT_EQ(NearestCell(state, centre), state["unconfirmed"]) << size << ": the Place button " << button;
        // The waiting tile's far edge, half the step from the start tile's centre beyond its own, is
        // below the card.
        glm::vec2 start(0.0f), waiting(0.0f);
        for (const json& cell : state["board"])
            (cell["name"] == state["unconfirmed"] ? waiting : start) = glm::vec2(cell["screen"][0], cell["screen"][1]);
        EXPECT_LT(waiting.y + (waiting.y - start.y) * 0.5f, cardMin.y) << size << ": the tile under the card " << card;
    }
}

}  // namespace

namespace {

std::vector<json> Dumps(const RunResult& r) {
    std::vector<json> dumps;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') dumps.push_back(json::parse(line));
    return dumps;
}

// The widgets along the screen's edges that the board is worked on between.
const char* const kEdgeWidgets[] = {"DragAndDropZone", "Hexes Left Badge", "NextLabel", "RemoveHexFromField",
                                    "SwapHexes", "ReplaseTopHex", "UIBonusHex", "ButtonChangeMode", "ScorePanel",
                                    "closeGameButton", "buttonReset", "buttonSettings", "toggleOverlay", "toggleMerge"};

}  // namespace

TEST_F(GameScreenScenarioTest, AfterEachPlacementTheNewTileAndThePlacesBesideItStayClearOfTheInterface) {
    // Tiles laid one after another to the right, each seen while it waits and the last one after the
    // camera's return. At 800x600 the camera once stayed put until the next place stood under the
    // bonus buttons, where no drop reaches it; and a tile laid quickly after the one before had its
    // glide cut short by that one's late return.
    const int kTiles = 6;
    for (const char* size : {"800x600", "1280x720"})
        for (const char* pause : {"2", "0.45"}) {
            std::string script = "prefs set IsTutorial int 0\nstart\nfree 30 5\ndeck set";
            for (int i = 0; i <= kTiles; ++i) script += " forest_deep";
            script += "\n";
            for (int i = 1; i <= kTiles; ++i)
                script += "drag-tile-to-world " + std::to_string(i) + " 0\nseconds 1\ndump -\nclick buttonPlace\nseconds " +
                          pause + "\n";
            script += "seconds 2\ndump -\n";
            const std::string what = std::string(size) + ", " + pause + " s between tiles";
            RunResult r = Play(script, std::string("--size ") + size);
            ASSERT_EQ(r.code, 0) << what << r.err << r.out;
            const std::vector<json> dumps = Dumps(r);
            ASSERT_EQ(dumps.size(), static_cast<size_t>(kTiles + 1)) << what;
            const glm::vec2 screen = std::string(size) == "800x600" ? glm::vec2(800, 600) : glm::vec2(1280, 720);
            for (size_t k = 0; k < dumps.size(); ++k) {
                const json& state = dumps[k];
                const int i = std::min(static_cast<int>(k) + 1, kTiles);
                ASSERT_EQ(state["board"].size(), static_cast<size_t>(i + 1)) << what << ": tile " << i << " was not laid";
                // The tile and the places left, right, above and below it, each with half a tile round it.
                const glm::vec2 at = ScreenOf(state["camera"], {float(i), 0.0f, 0.0f}, screen);
                const float half = glm::distance(at, ScreenOf(state["camera"], {i + 0.5f, 0.0f, 0.0f}, screen));
                for (const glm::vec3 place : {glm::vec3(0), glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0),
                                              glm::vec3(0, 0, 0.87f), glm::vec3(0, 0, -0.87f)}) {
                    const glm::vec2 p = ScreenOf(state["camera"], glm::vec3(float(i), 0, 0) + place, screen);
                    const std::string where = what + ": tile " + std::to_string(i) + (k < kTiles ? " waiting" : " laid") +
                                              ", place " + std::to_string(place.x) + "," + std::to_string(place.z);
                    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y) << where << " off the screen";
                    for (const json& w : state["widgets"])
                        for (const char* name : kEdgeWidgets)
                            if (w["name"] == name) {
                                const json& o = w["rect"];
                                const bool apart = p.x + half <= o[0].get<float>() ||
                                                   p.x - half >= o[0].get<float>() + o[2].get<float>() ||
                                                   p.y + half * 0.6f <= o[1].get<float>() ||
                                                   p.y - half * 0.6f >= o[1].get<float>() + o[3].get<float>();
                                EXPECT_TRUE(apart) << where << " at " << p.x << "," << p.y << " under " << name << " "
                                                   << o.dump();
                            }
                }
            }
        }
}
