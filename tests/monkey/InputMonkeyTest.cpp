#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/DumpText.h"
#include "automation/FrameHost.h"
#include "automation/ScriptParser.h"
#include "prefs/TempDir.h"
#include "automation/ScriptRunner.h"
#include "automation/StateDump.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "scenes/GameBootstrap.h"
#include "screens/MenuEscapeKey.h"

namespace {

using hexmoor::automation::ScriptParser;
using hexmoor::automation::ScriptRunner;
using nlohmann::json;

// A fixed-seed monkey: about 10,000 input events through the script runner, the way a player's
// hands would give them (pointer, two fingers, keys, wheel, clicks on the widgets shown, drops and
// taps on the board, pauses), in the menus and in play. Every so often the board must still make
// sense. Under the sanitizers (scripts/test --sanitize) this is where memory errors surface.
class InputMonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        hexmoor::platform::Engine::Get().Reset();
        hexmoor::platform::Log::Clear();
        hexmoor::platform::Log::SetEcho(false, false);
        hexmoor::scenes::GameBootstrap::Options options;
        options.seed = 20261225;
        options.inMemoryPrefs = true;
        options.dataDir = dir.path();  // the save file too: never the player's
        hexmoor::scenes::GameBootstrap::Start(options);
        runner.report = [](const std::string&) {};  // refused inputs (a widget gone) are expected
    }
    void TearDown() override {
        hexmoor::scenes::GameBootstrap::Shutdown();
        hexmoor::platform::Log::SetEcho(true, false);
    }

    // Runs one script line; false when the run has ended.
    bool Send(const std::string& line) {
        auto parsed = ScriptParser::ParseLine(line, ++lines);
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        if (!parsed.command) return true;
        ++events;
        runner.RunCommands({*parsed.command});
        auto& engine = hexmoor::platform::Engine::Get();
        // Escape on the main menu offers to quit the game: a player who says yes starts it again.
        if (engine.quitRequested() && engine.FindObjectOfType<hexmoor::screens::MenuEscapeKey>()) {
            engine.ClearQuitRequest();
            return Send("start");
        }
        return !engine.quitRequested();
    }

    // What a player sees must hold together: one tile per place, every tile on the hex grid, at most
    // one unconfirmed tile, a deck that never runs below empty.
    void CheckInvariants(const json& state) {
        SCOPED_TRACE("after " + std::to_string(events) + " events");
        std::set<std::pair<long, long>> places;
        int unconfirmed = 0;
        for (const auto& cell : state["board"]) {
            const float x = cell["position"][0].get<float>(), z = cell["position"][2].get<float>();
            // Axial coordinates of the point: rows along x, 0.866 apart in z.
            const float r = z / 0.8660254f, q = x - 0.5f * r;
            EXPECT_NEAR(r, std::round(r), 1e-3f) << cell.dump();
            EXPECT_NEAR(q, std::round(q), 1e-3f) << cell.dump();
            EXPECT_TRUE(places.insert({std::lround(q), std::lround(r)}).second) << "two tiles at " << cell.dump();
            if (!cell["confirmed"].get<bool>()) ++unconfirmed;
        }
        EXPECT_LE(unconfirmed, 1);
        if (state["deck"].is_object()) {
            EXPECT_GE(state["deck"]["left"].get<int>(), 0);
        }
        EXPECT_FALSE(hexmoor::automation::DumpText::Of(state).empty());
    }

    hexmoor::automation::HeadlessFrameHost host;
    TempDir dir;
    ScriptRunner runner{host};
    int lines = 0;
    int events = 0;
};

TEST_F(InputMonkeyTest, TenThousandEventsLeaveTheBoardSound) {
    std::mt19937 rng(20261225);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coordinate = [&](int limit) { return std::to_string(pick(limit)) + "." + std::to_string(pick(10)); };
    const char* keys[] = {"w", "a", "s", "d", "q", "e", "space", "escape"};
    const char* phases[] = {"down", "move", "move", "move", "up"};

    ASSERT_TRUE(Send("prefs set IsTutorial int 0"));
    ASSERT_TRUE(Send("start"));
    std::vector<std::string> widgets;
    std::vector<std::pair<float, float>> cells;
    bool alive = true;
    int checks = 0;
    for (int i = 0; alive && events < 10000; ++i) {
        if (i % 25 == 0) {
            const json state = hexmoor::automation::StateDump::Build();
            CheckInvariants(state);
            ++checks;
            widgets.clear();
            for (const auto& w : state["widgets"]) {
                const std::string name = w["name"].get<std::string>();
                // The way out of the application would end the run; names with blanks cannot be
                // written in a click line (random pointer presses reach those widgets).
                if (name.find("xit") == std::string::npos && name.find("uit") == std::string::npos &&
                    name.find(' ') == std::string::npos)
                    widgets.push_back(name);
            }
            cells.clear();
            for (const auto& c : state["board"]) cells.emplace_back(c["position"][0].get<float>(), c["position"][2].get<float>());
        }
        if (i % 1500 == 0 && i > 0) alive = Send(pick(3) == 0 ? "continue" : "free 30 5");
        const int kind = pick(100);
        std::string line;
        if (kind < 25) line = std::string("pointer ") + phases[pick(5)] + " " + coordinate(1280) + " " + coordinate(720);
        else if (kind < 32) line = std::string("touch2 ") + phases[pick(5)] + " " + coordinate(1280) + " " + coordinate(720);
        else if (kind < 42) line = std::string("key ") + (pick(2) ? "down " : "up ") + keys[pick(8)];
        else if (kind < 47) line = "wheel " + std::to_string(pick(7) - 3);
        else if (kind < 67 && !widgets.empty()) line = "click " + widgets[static_cast<size_t>(pick(static_cast<int>(widgets.size())))];
        else if (kind < 80 && !cells.empty()) {
            // A drop beside a laid tile: one of its six neighbours, or somewhere near.
            const auto [x, z] = cells[static_cast<size_t>(pick(static_cast<int>(cells.size())))];
            const float angle = 1.0471976f * static_cast<float>(pick(6));
            line = "drag-tile-to-world " + std::to_string(x + std::cos(angle)) + " " + std::to_string(z + std::sin(angle));
        } else if (kind < 88 && !cells.empty()) {
            const auto [x, z] = cells[static_cast<size_t>(pick(static_cast<int>(cells.size())))];
            line = "tap-world " + std::to_string(x) + " " + std::to_string(z);
        } else if (kind < 94) line = "click buttonPlace";
        else if (kind < 97) line = "frames " + std::to_string(1 + pick(20));
        else line = pick(2) ? "pause" : "resume";
        alive = Send(line);
    }
    EXPECT_TRUE(alive) << "the run ended after " << events << " events";
    EXPECT_GE(events, 10000);
    CheckInvariants(hexmoor::automation::StateDump::Build());
    EXPECT_GT(checks, 300);
}

}  // namespace
