/*
 * Checks the script parser, the state expectation and the dump text in process, without starting
 * the game. Script lines go through ParseLine, whose result is read as an error text and an
 * optional command, and one whole script goes through ParseAll to see the error carry the right
 * line number. The expectation cases hand Check a JSON state, a pointer, an operator and a value,
 * then read both the verdict and the explanation left in why. Damaged text is sent through both
 * Check and DumpText. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "automation/DumpText.h"
#include "automation/Expectation.h"
#include "automation/ScriptParser.h"

using namespace hexmoor::automation;

TEST(ScriptParser, AcceptsEveryDocumentedForm) {
    const char* good[] = {
        "prefs set LevelsUnlocked int 3", "prefs set Lang text two words", "prefs delete Music",
        "start", "scene MainMenu", "free", "free 30", "free 30 5", "continue", "mission 2",
        "pointer down 10 20.5", "touch2 up 1 2", "key down w", "wheel -1", "tap-world 0.5 -0.866",
        "drag-tile-to-world 1 0", "deck set forest_1 river_2", "deck quest 3 q_city", "click buttonPlace",
        "frames 10", "seconds 0.5", "physics-steps 2", "pause", "resume", "quit", "dump -",
        "screenshot out.png", "expect /deck/left == 29", "expect /screens contains \"Game # not a comment\"",
        "expect /board/0/sides == [\"Forest\", \"River\"]   # trailing comment",
    };
    for (const char* line : good) {
        auto r = ScriptParser::ParseLine(line, 1);
        EXPECT_TRUE(r.error.empty()) << line << ": " << r.error;
        EXPECT_TRUE(r.command.has_value()) << line;
    }
    // A text value takes the rest of the line as one argument, so the last argument is "two words"
    // and not "words".
    auto r = ScriptParser::ParseLine("prefs set Lang text two words", 4);
    EXPECT_EQ(r.command->args.back(), "two words");
    // The # stands inside a quoted string and so belongs to the value. The quotes stay in the
    // argument, because it is kept as JSON text.
    r = ScriptParser::ParseLine("expect /screens contains \"Game # x\"", 4);
    EXPECT_EQ(r.command->args.back(), "\"Game # x\"");
    // A line with nothing but a comment gives no command, which is why the loop above asks for a
    // command as well as for an empty error.
    EXPECT_FALSE(ScriptParser::ParseLine("   # only a comment", 1).command.has_value());
}

TEST(ScriptParser, RefusesBadLinesWithTheirNumber) {
    const char* bad[] = {
        "jump", "frames", "frames -1", "frames x", "seconds -2", "pointer press 1 2", "pointer down 1",
        "pointer down 1 nan", "prefs set K int 1.5", "prefs set K float 1", "prefs delete", "free -1",
        "free 1 2 3", "mission", "key hold w", "deck", "deck quest x q", "expect deck == 1",
        "expect /deck ~= 1", "expect /deck == {broken", "start now", "tap-world 1",
        // Pointers that address nothing a dump can hold, and values too deep to compare.
        "expect /board/ == 1", "expect //deck == 1", "expect /board/99999999999999999999999 == 1",
    };
    for (const char* line : bad) {
        auto r = ScriptParser::ParseLine(line, 7);
        EXPECT_FALSE(r.error.empty()) << line;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix: the number passed to ParseLine must open the message.
        EXPECT_EQ(r.error.rfind("line 7: ", 0), 0u) << r.error;
    }
    // The brackets balance, so the value is refused for its depth and not for its syntax.
    const std::string deep = "expect /scene == " + std::string(200000, '[') + std::string(200000, ']');
    auto r = ScriptParser::ParseLine(deep, 3);
    EXPECT_NE(r.error.find("line 3: the expected value nests deeper than 64 levels"), std::string::npos);
    EXPECT_LT(r.error.size(), 400u);  // the line is not echoed in full
    // Exactly 64 levels is still accepted, which pins the limit from below.
    EXPECT_TRUE(ScriptParser::ParseLine("expect /x == " + std::string(64, '[') + std::string(64, ']'), 1).error.empty());

    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(ScriptParser::ParseAll("start\n\nframes 2\nwobble\n", out, error));
    EXPECT_EQ(error.rfind("line 4: unknown command 'wobble'", 0), 0u) << error;
}

TEST(Expectation, ComparesAsDocumented) {
    auto state = nlohmann::json::parse(R"({"deck":{"left":29,"name":"forest"},"screens":["Game","Bonus"],"x":1.0,
        "board":[{"nameId":"a","confirmed":false},{"nameId":"b","confirmed":true}]})");
    // For an array, contains with an object needs one element that matches on both members. Tile a
    // is unconfirmed and b confirmed, so asking for a confirmed a fails although each half occurs
    // somewhere on the board.
    struct Case {
        const char* pointer;
        const char* op;
        const char* value;
        bool holds;
    } cases[] = {
        {"/deck/left", "==", "29", true},        {"/deck/left", "==", "29.0", true},
        {"/deck/left", "!=", "29", false},       {"/deck/left", "<", "30", true},
        {"/deck/left", ">=", "30", false},       {"/deck/name", "contains", "\"rest\"", true},
        {"/screens", "contains", "\"Game\"", true}, {"/screens", "contains", "\"Menu\"", false},
        {"/deck", "contains", "{\"left\":29}", true}, {"/screens/0", "<", "1", false},
        {"/missing", "==", "1", false},
        {"/board", "contains", "{\"nameId\":\"b\",\"confirmed\":true}", true},
        {"/board", "contains", "{\"nameId\":\"a\",\"confirmed\":true}", false},
        // Tokens that cannot index what they meet are not in the state, never an abort.
        {"/board/x", "==", "1", false},           {"/board/01", "==", "1", false},
        {"/board/999999999", "==", "1", false},   {"/deck/left/0", "==", "1", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(Expectation::Check(state, c.pointer, c.op, nlohmann::json::parse(c.value), why), c.holds)
            << c.pointer << " " << c.op << " " << c.value << ": " << why;
        // A check that does not hold has to explain itself; after one that holds, why is not
        // looked at.
        if (!c.holds) {
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST(Expectation, TextsThatAreNotUtf8AreShownNotAborted) {
    // A damaged store's text, as the dump lists it.
    nlohmann::json state;
    // The bytes ff and fe cannot occur in valid UTF-8, and the JSON library's default dump throws
    // on such text.
    state["prefs"]["StartHexID"] = std::string("forest\xff\xfe_deep");
    std::string why;
    EXPECT_FALSE(Expectation::Check(state, "/prefs/StartHexID", "==", nlohmann::json("forest_deep"), why));
    // Each bad byte is shown as the replacement character U+FFFD, which is ef bf bd in UTF-8, so
    // two bad bytes give two of them.
    EXPECT_NE(why.find("forest\xef\xbf\xbd\xef\xbf\xbd_deep"), std::string::npos) << why;
    EXPECT_TRUE(Expectation::Check(state, "/prefs/StartHexID", "contains", nlohmann::json("forest"), why));
    EXPECT_EQ(DumpText::Of(state), "{\"prefs\":{\"StartHexID\":\"forest\xef\xbf\xbd\xef\xbf\xbd_deep\"}}");
}
