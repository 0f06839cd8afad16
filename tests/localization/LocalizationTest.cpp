/*
 * Checks phrase lookup, token substitution, the stored language and the loading of phrase tables.
 * Localization and PlayerPrefs keep their state in statics, so the fixture swaps in a memory store
 * and small tables before a test and resets the phrases afterwards. A lookup takes the current
 * language's phrase, then the English one, then the key itself, and fills in tokens; problems show
 * up as log entries, which the tests count or search for.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "prefs/TempDir.h"

using namespace hexmoor::platform;

namespace {

class LocalizationTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // The memory store comes before anything that asks for the language, so a language saved
        // on this machine cannot decide the outcome.
        PlayerPrefs::UseInMemory();
        Localization::Reset();
        Localization::SetTable("en", {{"Place", "Place"}, {"Score", "Score: {score}"}, {"OnlyEnglish", "English only"}});
        Localization::SetTable("ru", {{"Place", "Поставить"}, {"Score", "Очки: {score}"}});
    }
    // The tables and tokens are static and would otherwise still be there for the next test.
    void TearDown() override {
        Localization::Reset();
        FreshEngineTest::TearDown();
    }
};

TEST_F(LocalizationTest, MissingKeyShowsTheKeyAndWarnsOncePerKey) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Localization::Get("NoSuchPhrase"), "NoSuchPhrase");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("no phrase for key 'NoSuchPhrase' in 'en'", LogLevel::Warning));
    Localization::Get("AnotherMissing");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);

    // Missing in Russian only: the English phrase, warned once for that language.
    Localization::SetLanguage("ru");
    EXPECT_EQ(Localization::Get("OnlyEnglish"), "English only");
    EXPECT_EQ(Localization::Get("OnlyEnglish"), "English only");
    // Three keys have warned by now: NoSuchPhrase, AnotherMissing and OnlyEnglish. The repeated
    // lookups added nothing.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(Log::Contains("'OnlyEnglish' in 'ru'; the English phrase is shown", LogLevel::Warning));
    EXPECT_EQ(Localization::Get("Place"), "Поставить");
}

TEST_F(LocalizationTest, TokensAreSubstitutedByName) {
    // These two are global tokens, used where a call passes no value of that name. The "score"
    // cases show the order: with a local 120 the result is "Score: 120", without one it is "Score:
    // global".
    Localization::SetToken("m1", " (0/5)");
    Localization::SetToken("score", "global");
    // Substitution is a single pass from left to right. Doubled braces become one literal brace,
    // so "{{score}}" gives "{score}" even though score has a value; unknown, empty and unclosed
    // names stay as written.
    struct Case {
        const char* phrase;
        Localization::Tokens tokens;
        const char* expected;
    } cases[] = {
        {"Score: {score}", {{"score", "120"}}, "Score: 120"},
        {"{0} of {1}", {{"0", "3"}, {"1", "5"}}, "3 of 5"},
        {"{a}{a}", {{"a", "x"}}, "xx"},
        {"Build a chain of 5 forests{m1}", {}, "Build a chain of 5 forests (0/5)"},
        {"Score: {score}", {}, "Score: global"},
        {"no value {missing}", {}, "no value {missing}"},
        {"literal {{score}} and }}", {{"score", "1"}}, "literal {score} and }"},
        {"empty {} and unclosed {score", {{"score", "1"}}, "empty {} and unclosed {score"},
        {"values are not rescanned: {a}", {{"a", "{m1}"}}, "values are not rescanned: {m1}"},
        {"Очки: {очки}", {{"очки", "7"}}, "Очки: 7"},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::Format(c.phrase, c.tokens), c.expected) << c.phrase;
    EXPECT_EQ(Localization::Get("Score", {{"score", "300"}}), "Score: 300");
}

TEST_F(LocalizationTest, TokenChangesAreAnnounced) {
    std::vector<std::string> changed;
    Localization::OnTokenChanged.Subscribe([&](const std::string& name) { changed.push_back(name); });
    Localization::SetToken("m1", " (1/5)");
    Localization::SetToken("m1", " (1/5)");  // same value: nothing to refresh
    Localization::SetToken("m1_1", " (0/3)");
    EXPECT_EQ(changed, (std::vector<std::string>{"m1", "m1_1"}));
}

TEST_F(LocalizationTest, LanguageIsAStoredSettingEnglishByDefault) {
    int changes = 0;
    Localization::OnLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    // Asking for the language must not store the default, so the key is still absent.
    EXPECT_FALSE(PlayerPrefs::HasKey(Localization::LANGUAGE_PREFS_KEY));

    EXPECT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ru");
    EXPECT_EQ(Localization::Get("Score", {{"score", "5"}}), "Очки: 5");
    // Choosing the current language again succeeds but announces nothing, so listeners are not
    // refreshed for no reason.
    EXPECT_TRUE(Localization::SetLanguage("ru"));
    EXPECT_EQ(changes, 1);

    // A language without a table is refused and the previous choice stays in force.
    EXPECT_FALSE(Localization::SetLanguage("de"));
    EXPECT_TRUE(Log::Contains("language 'de' has no phrase table", LogLevel::Warning));
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");

    // The next run starts in the stored language; an unknown stored one falls back to English.
    Localization::Reset();
    // Reset dropped the tables but not the stored setting, so once they are filled again the first
    // lookup picks Russian.
    Localization::SetTable("en", {{"Place", "Place"}});
    Localization::SetTable("ru", {{"Place", "Поставить"}});
    EXPECT_EQ(Localization::Get("Place"), "Поставить");
    // Opening another store (the player's file, after an early use) reads the setting again.
    PlayerPrefs::UseInMemory();
    // The new store is empty, so the language is back to the English default.
    EXPECT_EQ(Localization::Get("Place"), "Place");
    PlayerPrefs::SetString("Language", "xx");
    Localization::Reset();
    Localization::SetTable("en", {{"Place", "Place"}});
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_TRUE(Log::Contains("stored language 'xx'", LogLevel::Warning));
}

TEST_F(LocalizationTest, ShippedTablesAreCompleteInBothLanguages) {
    Localization::Reset();
    ASSERT_TRUE(Localization::LoadTables());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en", "ru"}));
    // With equal key sets no shipped phrase falls back to English while Russian is chosen.
    EXPECT_EQ(Localization::Keys("en"), Localization::Keys("ru"));
    for (const char* key : {"Place", "NoChain", "CloseGameScene", "CloseFreeGame", "OfflineText"}) {
        EXPECT_TRUE(Localization::HasPhrase(key, "en")) << key;
        EXPECT_TRUE(Localization::HasPhrase(key, "ru")) << key;
    }
}

TEST_F(LocalizationTest, BadTablesAreReportedAndTheGoodPhrasesKept) {
    TempDir dir;
    // One fault per file: a number in place of a text, JSON that breaks off, a file that is not a
    // table, and a second English file that repeats a key.
    TempDir::Write(dir / "en.json", R"({"Place": "Place", "Count": 3})");
    TempDir::Write(dir / "ru.json", R"({"Place": "Поставить",)");
    TempDir::Write(dir / "notes.txt", "ignored");
    TempDir::Write(dir / "content.en.json", R"({"side.Forest": "Forest", "Place": "Again"})");
    Localization::Reset();
    // False means that something was wrong, not that nothing was loaded: the good phrases are in
    // use below.
    EXPECT_FALSE(Localization::LoadTables(dir.path()));
    EXPECT_TRUE(Log::Contains("'" + (dir / "en.json") + "', key 'Count': the phrase is not a text", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("'" + (dir / "ru.json") + "' is not a JSON object", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("key 'Place': already given by another file", LogLevel::Warning));
    // The repeated key costs a warning and the text from en.json stays, not "Again".
    EXPECT_EQ(Localization::Get("Place"), "Place");
    EXPECT_EQ(Localization::Get("side.Forest"), "Forest");  // several files make one language
    // The only Russian file could not be parsed, so Russian does not become a language at all.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"en"}));

    Localization::Reset();
    EXPECT_FALSE(Localization::LoadTables(dir / "missing"));
    EXPECT_EQ(Localization::Get("Place"), "Place");  // the key itself: the game goes on
}

}  // namespace
