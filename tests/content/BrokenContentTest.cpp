/*
 * Breaks a private copy of the shipped content in one place at a time and checks that the loader
 * refuses it with an error naming the file, the entry and the reason. Cases() pairs a fault with
 * the error text it must produce; the main test resets the engine, restores the copy, applies the
 * fault and calls ContentLoader::Load for one case after another. Another test runs the game
 * binary on a broken copy and reads its exit status and stderr, and the last one covers the phrase
 * tables. They share the fixture's root directory, which SetUp creates and TearDown deletes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "FreshEngineTest.h"
#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hexmoor;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

namespace {

// A private copy of the shipped assets that a case may break.
class BrokenContentTest : public hexmoor::test::FreshEngineTest {
public:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // The process id and the test name keep tests that run in parallel processes out of each
        // other's directories.
        root = fs::temp_directory_path() / ("hexmoor-content-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run may leave its directory behind and its process id can come round again.
        // fs::copy without an overwrite option fails on files that already exist, so the old tree
        // has to go first.
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(content::ContentPaths::AssetsDirectory() / "content", root / "content", fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(root);
        FreshEngineTest::TearDown();
    }

    // ordered_json keeps the fields in file order, so a file that goes through Read and Write
    // comes back with its fields in the same order. A file that cannot be opened gives empty
    // input, and parse throws on that.
    ordered_json Read(const std::string& file) {
        std::ifstream in(root / "content" / file);
        return ordered_json::parse(in);
    }
    // The text is laid out anew with an indent of 2, so line numbers may differ from the shipped
    // file. Cases that expect a line number use WriteText or ReplaceText instead.
    void Write(const std::string& file, const ordered_json& j) { WriteText(file, j.dump(2)); }
    void WriteText(const std::string& file, const std::string& text) {
        std::ofstream out(root / "content" / file, std::ios::trunc);
        out << text;
    }
    // Works on the raw text, for values such as 1e309 that could not pass through a parsed
    // document. The first match alone is replaced. If `from` is absent, find returns npos and
    // replace throws std::out_of_range, so the file is not left unbroken without notice.
    void ReplaceText(const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(root / "content" / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.find(from), from.size(), to);
        WriteText(file, text);
    }
    // The change works in place on the parsed document, which is then written back whole.
    // Subscripting a missing key or index of a non-const ordered_json creates it, so a wrong path
    // in a case adds a value instead of failing here.
    void Edit(const std::string& file, const std::function<void(ordered_json&)>& change) {
        ordered_json j = Read(file);
        change(j);
        Write(file, j);
    }

    fs::path root;
};

// One fault and the error it must cause. `file` must equal the reported file, while `entry` and
// `reason` need only occur within their texts, so counts and columns may be left out.
struct Case {
    const char* name;
    std::function<void(BrokenContentTest&)> breakIt;
    const char* file;
    const char* entry;   // a part of the entry named in the error
    const char* reason;  // a part of the reason
};

// Returns a reference into `j`, so callers can assign through it; it holds as long as the tiles
// array does not change size.
ordered_json& Tile(ordered_json& j, const std::string& nameId) {
    for (auto& t : j["tiles"])
        if (t["nameId"] == nameId) return t;
    // A tile renamed in the shipped content stops the test here instead of leaving a case without
    // its fault.
    throw std::runtime_error("no tile " + nameId);
}

// Many cases address shipped entries by position and expect their names too, such as missions[9]
// being "railway". Reordering missions, quests, sounds or skins therefore means updating the
// indices here. Sides count clockwise from TopLeft: index 0 is TopLeft, 2 is Right and 3 is
// BottomRight.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        {"missing file", [](auto& t) { fs::remove(t.root / "content" / "tiles.json"); }, "tiles.json", "",
         "cannot read the file"},
        {"syntax error with its line", [](auto& t) { t.WriteText("sides.json", "{\n  \"sides\": [\n    {\"type\": \"Forest\",,\n  ]\n}\n"); },
         "sides.json", "", "JSON syntax error at line 3"},
        {"unknown side type name",
         [](auto& t) { t.Edit("tiles.json", [](auto& j) { Tile(j, "river_bend")["sides"][2] = "Rivr"; }); }, "tiles.json",
         "\"river_bend\"", "unknown side type \"Rivr\" in side Right"},
        {"unknown connector name",
         [](auto& t) {
             // The braces build the object form of a side, {"type": "Road", "accepts": ["Rod"]},
             // in place of a plain type name. The type is valid, so the error has to come from the
             // connector list.
             t.Edit("tiles.json", [](auto& j) { Tile(j, "road_bend")["sides"][0] = {{"type", "Road"}, {"accepts", {"Rod"}}}; });
         },
         "tiles.json", "\"road_bend\" side TopLeft", "unknown side type \"Rod\" in field 'accepts'"},
        {"five sides", [](auto& t) { t.Edit("tiles.json", [](auto& j) { Tile(j, "hill")["sides"].erase(0); }); },
         "tiles.json", "\"hill\"", "must list 6 sides clockwise from TopLeft, got 5"},
        {"duplicate nameId", [](auto& t) { t.Edit("tiles.json", [](auto& j) { Tile(j, "hill")["nameId"] = "forest_deep"; }); },
         "tiles.json", "\"forest_deep\"", "nameId \"forest_deep\" is used by an earlier tile"},
        {"number beyond a double, with its place",
         [](auto& t) { t.ReplaceText("tiles.json", "\"weight\": 20", "\"weight\": 1e309"); }, "tiles.json", "",
         "JSON value out of range at line 4, column"},
        {"integer beyond 64 bits does not wrap",
         [](auto& t) { t.ReplaceText("tiles.json", "\"weight\": 20", "\"weight\": 18446744073709551615"); },
         "tiles.json", "\"forest_deep\"", "field 'weight' is out of range"},
        {"negative weight", [](auto& t) { t.Edit("tiles.json", [](auto& j) { Tile(j, "lake_pond")["weight"] = -5; }); },
         "tiles.json", "\"lake_pond\"", "field 'weight' must be at least 0, got -5"},
        {"misspelt field", [](auto& t) {
             // The error must point at the misspelt key, not at the absence of 'weight'.
             t.Edit("tiles.json", [](auto& j) {
                 auto& tile = Tile(j, "lake_pond");
                 tile["wieght"] = tile["weight"];
                 tile.erase("weight");
             });
         },
         "tiles.json", "\"lake_pond\"", "unknown field 'wieght'"},
        {"bonus tile with a forest side",
         [](auto& t) { t.Edit("tiles.json", [](auto& j) { Tile(j, "bonus")["sides"][3] = "Forest"; }); }, "tiles.json", "",
         "must show Bonus on all six sides, not on side BottomRight"},
        {"free set without weight", [](auto& t) {
             // A weight of 0 is allowed for a single tile, as the negative weight case shows with
             // its minimum of 0. Only the check on the sum can refuse this file.
             t.Edit("tiles.json", [](auto& j) {
                 for (auto& tile : j["tiles"]) tile["weight"] = 0;
             });
         },
         "tiles.json", "", "total weight of 0"},
        {"side kind missing",
         [](auto& t) { t.Edit("sides.json", [](auto& j) { j["sides"].erase(j["sides"].size() - 1); }); }, "sides.json", "",
         "side type \"Nothing\" is missing"},
        {"side kind twice", [](auto& t) { t.Edit("sides.json", [](auto& j) { j["sides"][1]["type"] = "Forest"; }); },
         "sides.json", "sides[1]", "side type \"Forest\" is defined twice"},
        {"bad colour", [](auto& t) { t.Edit("sides.json", [](auto& j) { j["sides"][0]["color"] = "#12345"; }); },
         "sides.json", "sides[0] \"Forest\"", "field 'color' must be #rrggbb or #rrggbbaa"},
        {"duplicate questID", [](auto& t) { t.Edit("quests.json", [](auto& j) { j["quests"][1]["questID"] = j["quests"][0]["questID"]; }); },
         "quests.json", "quests[1]", "is used by an earlier quest"},
        {"quest about nothing", [](auto& t) { t.Edit("quests.json", [](auto& j) { j["quests"][0]["sideType"] = "Nothing"; }); },
         "quests.json", "quests[0]", "cannot be about the side type \"Nothing\""},
        {"unknown tile in a start deck",
         [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][9]["startDeck"][0] = "rails_loop"; }); },
         "missions.json", "missions[9] \"railway\"", "unknown tile \"rails_loop\" in field 'startDeck'"},
        {"connected goal with two lengths",
         [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][10]["goals"][0]["chainLengths"] = {3, 3}; }); },
         "missions.json", "missions[10] \"market_road\" goals[0] \"goal.market_road_3_3_3\"",
         "a connected-chains goal needs 3 length(s) in 'chainLengths', got 2"},
        {"two-chain goal with one length",
         [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][6]["goals"][0]["chainLengths"] = {4}; }); },
         "missions.json", "missions[6] \"twin_towns\" goals[0]", "a two-chains goal needs 2 length(s)"},
        {"goal field of another kind",
         [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][3]["goals"][0]["questsAmount"] = 2; }); },
         "missions.json", "missions[3] \"first_harvest\" goals[0]", "field 'questsAmount' does not apply to a ScorePoints goal"},
        {"unknown goal type", [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][2]["goals"][0]["type"] = "BuildChains"; }); },
         "missions.json", "missions[2] \"green_valley\" goals[0]", "unknown goal type \"BuildChains\""},
        {"quest count of zero", [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][2]["numberQuestsInLevel"] = 0; }); },
         "missions.json", "missions[2] \"green_valley\"", "field 'numberQuestsInLevel' must be at least 1, got 0"},
        {"tutorial level out of range", [](auto& t) { t.Edit("missions.json", [](auto& j) { j["levelsWithTutorial"].push_back(99); }); },
         "missions.json", "", "names mission 99, which does not exist"},
        {"tutorial deck of the wrong size",
         [](auto& t) { t.Edit("missions.json", [](auto& j) { j["missions"][8]["numberHexesInLevel"] = 12; }); },
         "missions.json", "missions[8] \"river_lessons\"", "must hold exactly numberHexesInLevel (12) tiles, got 4"},
        {"unknown tutorial quest", [](auto& t) { t.Edit("tutorial.json", [](auto& j) { j["questTutorial"] = "city_99"; }); },
         "tutorial.json", "", "unknown quest \"city_99\" in field 'questTutorial'"},
        {"screen index past the screens",
         [](auto& t) { t.Edit("tutorial.json", [](auto& j) { j["screenIndexBeforeMistakeInLevel9_2"] = 40; }); },
         "tutorial.json", "", "field 'screenIndexBeforeMistakeInLevel9_2' is screen 40, but there are only"},
        {"screen of a mission without tutorial",
         [](auto& t) { t.Edit("tutorial.json", [](auto& j) { j["screens"][0]["mission"] = 3; }); }, "tutorial.json",
         "screens[0] \"tutorial.drag\"", "must be a tutorial mission (0, 1 or 8), got 3"},
        {"recipe with an unknown result", [](auto& t) { t.Edit("recipes.json", [](auto& j) { j["recipes"][2]["result"] = "castle"; }); },
         "recipes.json", "recipes[2]", "unknown tile \"castle\" in field 'result'"},
        {"skin unlocked by no mission", [](auto& t) { t.Edit("skins.json", [](auto& j) { j["skins"][1]["unlockMission"] = 40; }); },
         "skins.json", "skins[1] \"Autumn\"", "field 'unlockMission' must name a mission"},
        {"moment naming an unknown sound", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["moments"]["placeSound"] = "plop"; }); },
         "sounds.json", "moments", "field 'placeSound' names the unknown sound \"plop\""},
        {"music moment naming an effect", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["moments"]["freeGameMusic"] = "win"; }); },
         "sounds.json", "moments", "must name a BACKGROUND sound"},
        {"negative frequency", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["sounds"][4]["tracks"][0]["notes"][0][1] = -20; }); },
         "sounds.json", "sounds[4] \"pickup\" tracks[0]", "-20 is neither a note name nor a frequency"},
        {"unknown note name", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["sounds"][0]["tracks"][0]["chords"][1][0] = "H2"; }); },
         "sounds.json", "sounds[0] \"music_menu\" tracks[0]", "\"H2\" is neither a note name"},
        {"unknown instrument", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["sounds"][3]["tracks"][0]["instrument"] = "tuba"; }); },
         "sounds.json", "sounds[3] \"place\" tracks[0]", "unknown instrument \"tuba\""},
        {"instrument without sound", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["instruments"]["tick"] = nlohmann::json::object(); }); },
         "sounds.json", "instruments \"tick\"", "has neither 'partials' nor 'noise'"},
        {"sound routed to no group", [](auto& t) { t.Edit("sounds.json", [](auto& j) { j["sounds"][5]["mixerGroup"] = "Voices"; }); },
         "sounds.json", "sounds[5] \"button\"", "mixer group \"Voices\" is not one of 'mixerGroups'"},
        {"quest count of a free game", [](auto& t) { t.Edit("settings.json", [](auto& j) { j["freeGame"]["numberQuests"] = 0; }); },
         "settings.json", "freeGame", "field 'numberQuests' must be at least 1, got 0"},
        {"missing input bindings", [](auto& t) { fs::remove(t.root / "content" / "input.json"); }, "input.json", "",
         "cannot read the file"},
        {"input bindings without an action",
         [](auto& t) { t.Edit("input.json", [](auto& j) { j["maps"][0]["actions"][1]["name"] = "TouchPres"; }); }, "input.json",
         "map \"Touch\" action \"TouchPress\"", "missing"},
        {"input bindings without their map", [](auto& t) { t.Edit("input.json", [](auto& j) { j["maps"][0]["name"] = "Mouse"; }); },
         "input.json", "map \"Touch\"", "missing"},
        {"input action of an unknown kind",
         [](auto& t) { t.Edit("input.json", [](auto& j) { j["maps"][0]["actions"][2]["type"] = "Knob"; }); }, "input.json", "",
         "action 2"},
    };
    return cases;
}

// The checks inside the loop are non-fatal, so one wrong message does not hide the cases after it,
// and SCOPED_TRACE adds the case name to a failure. An exception other than ContentError leaves
// the loop and ends the test.
TEST_F(BrokenContentTest, EachFaultNamesFileEntryAndReason) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The check for an empty asset list at the end of the pass means something only if nothing
        // from the previous case is still registered.
        platform::Engine::Get().Reset();
        // The whole directory is restored because a case may delete a file as well as change one.
        // Without this, faults would pile up and the loader could report an earlier one.
        fs::remove_all(root / "content");
        fs::copy(content::ContentPaths::AssetsDirectory() / "content", root / "content", fs::copy_options::recursive);
        c.breakIt(*this);
        try {
            content::ContentLoader::Load(root);
            ADD_FAILURE() << "loaded without an error";
        } catch (const content::ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << e.what();
            EXPECT_NE(e.entry().find(c.entry), std::string::npos) << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
        }
        // A refused load leaves nothing behind among the engine's assets.
        EXPECT_TRUE(platform::Engine::Get().assets().empty());
    }
}

// Runs the real program in a process of its own, since its exit status and stderr can be seen only
// from outside.
TEST_F(BrokenContentTest, TheGameRefusesToStartOnBadContentWithExitCode2) {
    Edit("tiles.json", [](auto& j) { Tile(j, "hill")["weight"] = -1; });
    // SetUp copies just the content directory. The locale files are added so that the weight of -1
    // is the one fault the game meets.
    fs::copy(content::ContentPaths::AssetsDirectory() / "locale", root / "locale", fs::copy_options::recursive);
    // HEXMOOR_BINARY is joined to the literals around it by the preprocessor, so the build must
    // define it as a quoted string. The data directory and the stderr file lie under root and
    // disappear with it in TearDown.
    const std::string command = "HEXMOOR_ASSETS='" + root.string() + "' '" HEXMOOR_BINARY "' --headless --data-dir '" + (root / "data").string() + "' --script /dev/null 2>'" +
                                (root / "stderr.txt").string() + "'";
    // On POSIX, std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning
    // only after a normal exit, hence the fatal WIFEXITED check before it.
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::ifstream err(root / "stderr.txt");
    const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    // The index after the bracket is left out, so "hill" may move within the file.
    EXPECT_NE(text.find("tiles.json: tiles["), std::string::npos) << text;
    EXPECT_NE(text.find("\"hill\": field 'weight' must be at least 0, got -1"), std::string::npos) << text;
}

TEST_F(BrokenContentTest, PhraseTablesMustBeFlatTexts) {
    fs::create_directories(root / "locale");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before ReadPhrases opens it.
    std::ofstream(root / "locale" / "content.en.json") << R"({"a": "A", "b": 3})";
    try {
        content::ContentLoader::ReadPhrases(root / "locale", "en");
        ADD_FAILURE() << "read a phrase that is not a text";
    } catch (const content::ContentError& e) {
        // The file is reported relative to the assets root, although ReadPhrases was given the
        // locale directory itself.
        EXPECT_EQ(e.file(), "locale/content.en.json");
        EXPECT_EQ(e.entry(), "\"b\"");
    }
    // Every <language>.json and *.<language>.json is merged; other languages are not read.
    std::ofstream(root / "locale" / "content.en.json", std::ios::trunc) << R"({"a": "A"})";
    std::ofstream(root / "locale" / "en.json") << R"({"b": "B"})";
    // Were this file read as well, "c" would be a third entry and the exact comparison below would
    // fail.
    std::ofstream(root / "locale" / "content.ru.json") << R"({"c": "В"})";
    const auto en = content::ContentLoader::ReadPhrases(root / "locale", "en");
    EXPECT_EQ(en, (std::map<std::string, std::string>{{"a", "A"}, {"b", "B"}}));
}

}  // namespace
