#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "automation/ScriptRunFixture.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {

namespace fs = std::filesystem;
using scripttest::RunResult;
using scripttest::ScriptRunFixture;

// Three forest tiles laid in a row right of the start tile, each confirmed with Place.
const char* kPlacements = R"(prefs set IsTutorial int 0
start
free 30 5
deck set forest_deep forest_deep forest_deep forest_deep forest_deep forest_deep
drag-tile-to-world 1 0
frames 5
click buttonPlace
seconds 3
drag-tile-to-world 2 0
frames 5
click buttonPlace
seconds 3
drag-tile-to-world 3 0
frames 5
click buttonPlace
seconds 3
expect /deck/left == 3
)";

class CrashResumeTest : public ScriptRunFixture {
protected:
    RunResult PlayKilledAfter(int writes) {
        setenv("HEXMOOR_KILL_AFTER_WRITES", std::to_string(writes).c_str(), 1);
        RunResult r = Play(kPlacements);
        unsetenv("HEXMOOR_KILL_AFTER_WRITES");
        return r;
    }
};

// The game is killed right after each commit to its store in turn; every tile the store counts as
// confirmed at that moment comes back on `continue`, with the tiles left in hand.
TEST_F(CrashResumeTest, EveryTileConfirmedBeforeAKillComesBack) {
    int kills = 0;
    for (int writes = 1; writes < 200; ++writes) {
        SCOPED_TRACE("killed after write " + std::to_string(writes));
        fs::remove_all(dir / "data");
        const RunResult played = PlayKilledAfter(writes);
        if (played.code == 0) break;  // the script ended before that many writes
        ASSERT_NE(played.code, 1) << played.err;
        ++kills;

        int confirmed = 0;
        int remains = -1;
        {
            auto store = hexmoor::platform::PrefsStore::OpenFile((dir / "data" / "prefs.sqlite3").string());
            confirmed = store->GetInt("CurrentHexIndex", 0);
            if (store->HasKey("RemainsNumberHexes")) remains = store->GetInt("RemainsNumberHexes");
        }
        if (confirmed == 0) continue;  // no tile was confirmed yet: nothing to resume
        EXPECT_EQ(remains, 6 - confirmed);

        const RunResult resumed = Play("start\ncontinue\ndump " + (dir / "state.json").string() + "\n");
        ASSERT_EQ(resumed.code, 0) << resumed.err;
        const auto state = nlohmann::json::parse(Read(dir / "state.json"));
        std::vector<float> xs;
        for (const auto& cell : state["board"])
            if (cell["nameId"] == "forest_deep" && cell["confirmed"] == true) xs.push_back(cell["position"][0].get<float>());
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), static_cast<size_t>(confirmed));
        for (int i = 0; i < confirmed; ++i) EXPECT_NEAR(xs[static_cast<size_t>(i)], static_cast<float>(i + 1), 1e-3f);
        EXPECT_EQ(state["deck"]["left"], remains);
    }
    EXPECT_GT(kills, 10);  // the script writes more than a few times: the kills did happen
}

}  // namespace
