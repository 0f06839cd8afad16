/*
 * Checks how lists and single records travel between memory, JSON text and files, using a small
 * Item type and a temporary directory set as the data directory. Lists are wrapped in a HexData
 * object while a single record is written bare. Unreadable content gives an empty result, and a
 * failed write returns false and logs an error.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "persistence/FileHandler.h"
#include "persistence/JsonHelper.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/DataDirectory.h"
#include "prefs/TempDir.h"

using namespace hexmoor::platform;
using namespace hexmoor::persistence;

namespace {

struct Item {
    std::string id;
    int angle = 0;
    bool operator==(const Item&) const = default;
    // The ordered JSON type keeps id before angle, which the tests rely on when they compare whole
    // texts.
    friend void to_json(nlohmann::ordered_json& j, const Item& i) { j = {{"id", i.id}, {"angle", i.angle}}; }
    friend void from_json(const nlohmann::json& j, Item& i) {
        // Both at and get throw, on a missing key and on a wrong type, so a numeric id cannot pass
        // as an Item.
        i.id = j.at("id").get<std::string>();
        i.angle = j.at("angle").get<int>();
    }
};

class FileHandlerTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        DataDirectory::SetOverride(dir.path());
    }
    void TearDown() override {
        DataDirectory::Reset();
        FreshEngineTest::TearDown();
    }
    // As a fixture member it outlives TearDown, so the directory exists for as long as the
    // override names it.
    TempDir dir;
};

TEST_F(FileHandlerTest, ListsTravelInsideTheHexDataWrapper) {
    std::vector<Item> items{{"forest", 60}, {"river", 0}};
    EXPECT_EQ(JsonHelper::ToJson(items), R"({"HexData":[{"id":"forest","angle":60},{"id":"river","angle":0}]})");
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Item>{}, true), "{\n    \"HexData\": []\n}");
    EXPECT_EQ(JsonHelper::FromJson<Item>(JsonHelper::ToJson(items, true)), items);

    ASSERT_TRUE(FileHandler<Item>::SaveToJSON(items, "hexes.json"));
    // A saved list is the indented form, whereas the single record in the next test is saved
    // compact.
    EXPECT_EQ(TempDir::Read(dir / "hexes.json"), JsonHelper::ToJson(items, true));
    EXPECT_EQ(FileHandler<Item>::ReadListFromJSON("hexes.json"), items);
}

TEST_F(FileHandlerTest, OneRecordRoundTrips) {
    EXPECT_EQ(FileHandler<Item>::GetPath("one.json"), dir.path() + "/one.json");
    ASSERT_TRUE(FileHandler<Item>::SaveToJSON(Item{"lake", 120}, "one.json"));
    EXPECT_EQ(TempDir::Read(dir / "one.json"), R"({"id":"lake","angle":120})");
    EXPECT_EQ(FileHandler<Item>::ReadFromJSON("one.json"), (Item{"lake", 120}));
}

TEST_F(FileHandlerTest, EmptyMissingAndBadFilesGiveNothing) {
    struct Case {
        const char* name;
        const char* content;  // null: no file
        bool logsError;
    } cases[] = {
        {"missing", nullptr, false},
        {"empty", "", false},
        {"empty object", "{}", false},
        {"not JSON", "{\"HexData\": [", true},
        {"wrong shape", R"({"HexData": [{"id": 3}]})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // Removes the file of the case before, so a null content really means a missing file.
        std::remove((dir / "f.json").c_str());
        if (c.content) TempDir::Write(dir / "f.json", c.content);
        EXPECT_TRUE(FileHandler<Item>::ReadListFromJSON("f.json").empty());
        EXPECT_FALSE(FileHandler<Item>::ReadFromJSON("f.json").has_value());
        EXPECT_EQ(Log::Count(LogLevel::Error) > 0, c.logsError);
        EXPECT_EQ(FileHandler<Item>::ReadFile(dir / "f.json"), c.content ? c.content : "");
    }
}

TEST_F(FileHandlerTest, WriteFailureIsPassedOn) {
    // A plain file stands where a directory is needed, so the path below it cannot be created.
    TempDir::Write(dir / "blocked", "x");
    EXPECT_FALSE(FileHandler<Item>::WriteFile(dir / "blocked/inner.json", "{}"));
    EXPECT_TRUE(Log::Contains("Cannot write", LogLevel::Error));
}

}  // namespace
