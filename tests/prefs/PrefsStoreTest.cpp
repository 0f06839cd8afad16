/*
 * Puts the preferences store through its reads and writes, then its file through kills, damage and
 * places that cannot be opened. The parameterised tests drive a PrefsStore directly, once on a
 * file and once in memory. Most file tests plant bytes at the path PlayerPrefs opens,
 * prefs.sqlite3 in the given directory, then open it and check the log, the copy set aside and
 * that the new store works. PlayerPrefs is shared by the whole process, so these tests close or
 * replace its store before the directory goes.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "prefs/TempDir.h"

using namespace hexmoor::platform;
namespace fs = std::filesystem;

namespace {

// The parameter picks the backing: true opens a file in the temporary directory, false a store in
// memory. Both must give the same answers.
class PrefsStoreTest : public hexmoor::test::FreshEngineTestWithParam<bool> {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        store = GetParam() ? PrefsStore::OpenFile(dir / "prefs.sqlite3") : PrefsStore::OpenInMemory();
    }
    TempDir dir;
    // Declared after dir so that it is destroyed first: the database is closed before its
    // directory is removed.
    std::unique_ptr<PrefsStore> store;
};

// What every read gives for one key after a sequence of writes.
struct ReadCase {
    const char* name;
    std::function<void(PrefsStore&)> write;
    bool has;
    // A key that holds a text reads as an integer just as an absent key does: 0 without a default,
    // 7 when 7 is given. A stored 0 is a value and wins over the default.
    int32_t intNoDefault, intWithDefault7;
    // An integer read as a text gives the default, while a stored empty text is returned as it is,
    // not replaced by "d".
    std::string textNoDefault, textWithDefaultD;
};

TEST_P(PrefsStoreTest, ReadsOfAbsentKeysAndOfEachKind) {
    const std::vector<ReadCase> cases = {
        {"absent", [](PrefsStore&) {}, false, 0, 7, "", "d"},
        {"int", [](PrefsStore& s) { s.SetInt("k", 5); }, true, 5, 5, "", "d"},
        {"int zero is present", [](PrefsStore& s) { s.SetInt("k", 0); }, true, 0, 0, "", "d"},
        {"negative int", [](PrefsStore& s) { s.SetInt("k", -1); }, true, -1, -1, "", "d"},
        {"text", [](PrefsStore& s) { s.SetString("k", "abc"); }, true, 0, 7, "abc", "abc"},
        {"empty text is present", [](PrefsStore& s) { s.SetString("k", ""); }, true, 0, 7, "", ""},
        {"int overwritten by text", [](PrefsStore& s) { s.SetInt("k", 3); s.SetString("k", "x"); }, true, 0, 7, "x", "x"},
        {"text overwritten by int", [](PrefsStore& s) { s.SetString("k", "x"); s.SetInt("k", 4); }, true, 4, 4, "", "d"},
        {"deleted", [](PrefsStore& s) { s.SetInt("k", 3); s.DeleteKey("k"); }, false, 0, 7, "", "d"},
        {"delete of absent key", [](PrefsStore& s) { s.DeleteKey("k"); }, false, 0, 7, "", "d"},
        {"other key only", [](PrefsStore& s) { s.SetInt("K", 9); s.SetInt("k ", 9); }, false, 0, 7, "", "d"},
        {"all deleted", [](PrefsStore& s) { s.SetInt("k", 1); s.DeleteAll(); }, false, 0, 7, "", "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one key, so each must start from nothing.
        store->DeleteAll();
        c.write(*store);
        EXPECT_EQ(store->HasKey("k"), c.has);
        EXPECT_EQ(store->GetInt("k"), c.intNoDefault);
        EXPECT_EQ(store->GetInt("k", 7), c.intWithDefault7);
        EXPECT_EQ(store->GetString("k"), c.textNoDefault);
        EXPECT_EQ(store->GetString("k", "d"), c.textWithDefaultD);
    }
}

TEST_P(PrefsStoreTest, WrongKindReadIsWarnedOncePerKey) {
    store->SetString("CurrentWeather", "Winter");
    store->GetInt("CurrentWeather");
    // The second read is wrong in the same way and must add no warning, so the count below stays
    // at 1.
    store->GetInt("CurrentWeather", 3);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(Log::Contains("'CurrentWeather' holds a text but was read as an integer", LogLevel::Warning));
}

TEST_P(PrefsStoreTest, KeysAreCaseSensitiveAndTextsArbitrary) {
    // The quote in this key would end the literal if keys were pasted into the SQL text; as a
    // bound value it is only characters.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    // The length is given because a string made from the bare literal would stop at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    store->SetInt("LevelsUnlocked", 3);
    store->SetInt("levelsunlocked", 5);
    store->SetString(hostileKey, "it's \"quoted\"");
    store->SetString("Пуск", withNul);
    store->SetInt("min", std::numeric_limits<int32_t>::min());
    store->SetInt("max", std::numeric_limits<int32_t>::max());
    store->SetString("", "empty key");

    EXPECT_EQ(store->GetInt("LevelsUnlocked"), 3);
    EXPECT_EQ(store->GetInt("levelsunlocked"), 5);
    EXPECT_FALSE(store->HasKey("LEVELSUNLOCKED"));
    EXPECT_EQ(store->GetString(hostileKey), "it's \"quoted\"");
    EXPECT_EQ(store->GetString("Пуск"), withNul);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetString(""), "empty key");

    auto entries = store->Entries();
    // Seven keys were set, and the two spellings of LevelsUnlocked count separately.
    ASSERT_EQ(entries.size(), 7u);
    // The empty key sorts before every other one.
    EXPECT_EQ(store->Keys().front(), "");  // byte order
    EXPECT_EQ(store->KindOf("max"), PrefsKind::Int);
    EXPECT_EQ(store->KindOf(hostileKey), PrefsKind::Text);
    EXPECT_EQ(store->KindOf("nothing"), std::nullopt);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(FileAndMemory, PrefsStoreTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// Tests of the store's file. file() names the path that PlayerPrefs::Open uses when it is given
// dir.path().
class PrefsFileTest : public hexmoor::test::FreshEngineTest {
protected:
    void TearDown() override {
        // The directory is removed only when the fixture is destroyed, after TearDown, so moving
        // to memory here lets go of the file first.
        PlayerPrefs::UseInMemory();
        FreshEngineTest::TearDown();
    }
    TempDir dir;
    std::string file() const { return dir / "prefs.sqlite3"; }
};

// A child process writes and is then killed without closing its store; the parent opens the same
// file and must find each write.
TEST_F(PrefsFileTest, KilledProcessKeepsEverySetItMade) {
    // The pipe tells the parent that the writes are done; without it the kill could come in the
    // middle of them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // A store of its own: connections inherited through fork must not be used.
        auto store = PrefsStore::OpenFile(file());
        for (int i = 0; i < 50; ++i) store->SetInt(std::to_string(i) + " HexCurrentAngle", i * 60 % 360);
        store->SetString("CurrentWeather", "Autumn");
        store->SetInt("CurrentHexIndex", 50);
        store->DeleteKey("7 HexCurrentAngle");
        char c = 1;
        // _exit ends the child at once, so it never goes on to run the parent's remaining tests
        // and clean-up.
        if (write(ready[1], &c, 1) != 1) _exit(3);
        for (;;) pause();  // never flushes or closes: the kill below is the end
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of waiting forever.
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Shows that the kill ended the child, not an early exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The sets are still in the write-ahead log, not yet in the main file: a fresh open must recover them.
    EXPECT_TRUE(fs::exists(file() + "-wal"));

    PlayerPrefs::Open(dir.path());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 50);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentWeather"), "Autumn");
    // 49 * 60 is 2940, and 2940 % 360 is 60; the default of -1 would show a lost key.
    EXPECT_EQ(PlayerPrefs::GetInt("49 HexCurrentAngle", -1), 49 * 60 % 360);
    EXPECT_FALSE(PlayerPrefs::HasKey("7 HexCurrentAngle"));
    // 50 angles, the weather and the index make 52, less the one deleted.
    EXPECT_EQ(PlayerPrefs::Keys().size(), 51u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PrefsFileTest, ReopenedStoreKeepsValuesAndFlushEmptiesTheLog) {
    PlayerPrefs::Open(dir.path());
    PlayerPrefs::SetInt("Vibrate", 0);
    PlayerPrefs::Save();
    EXPECT_EQ(fs::file_size(file() + "-wal"), 0u);  // checkpointed into the main file
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir.path());
    EXPECT_TRUE(PlayerPrefs::HasKey("Vibrate"));
    // The default differs from the stored 0, so reading 0 proves that the value came from the
    // file.
    EXPECT_EQ(PlayerPrefs::GetInt("Vibrate", 1), 0);
}

// Writes a real store with a few keys and returns its bytes.
std::string RealStoreBytes(const std::string& path) {
    {
        auto s = PrefsStore::OpenFile(path);
        // 400 texts of 200 bytes make at least 80,000 bytes, so the file reaches far beyond the
        // part that the damage below leaves alone.
        for (int i = 0; i < 400; ++i) s->SetString("key " + std::to_string(i), std::string(200, 'v'));
        // Moves the writes from the log into the main file, the only one whose bytes are returned.
        s->Flush();
    }
    std::string bytes = TempDir::Read(path);
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    return bytes;
}

// Each case plants a file that is no usable store. Opening must report it, keep its bytes under
// .corrupt and go on with an empty store on disk, not in memory.
TEST_F(PrefsFileTest, DamagedFilesAreMovedAsideAndReplaced) {
    std::string tableOfAnotherShape = dir / "foreign.sqlite3";
    {
        sqlite3* db = nullptr;
        sqlite3_open(tableOfAnotherShape.c_str(), &db);
        // A sound SQLite file whose table has the expected name but other columns, so it can only
        // be refused for its shape.
        sqlite3_exec(db, "CREATE TABLE prefs (a, b); INSERT INTO prefs VALUES (1, 2)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::string real = RealStoreBytes(dir / "real.sqlite3");
    std::string damagedPages = real;
    // The first 4096 bytes stay whole, the SQLite header among them, so the file still looks like
    // a database; from there on every seventh byte is overwritten.
    for (size_t i = 4096; i < damagedPages.size(); i += 7) damagedPages[i] = static_cast<char>(0xA5);

    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text file", std::string(5000, 'x')},
        {"foreign table", TempDir::Read(tableOfAnotherShape)},
        {"truncated header", real.substr(0, 40)},
        // SQLite alone would take these for a new, empty store and start afresh without a word.
        {"truncated to 0 bytes", ""},
        {"truncated to 1 byte", real.substr(0, 1)},
        {"damaged pages", damagedPages},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        // With the name free, this case's copy gets .corrupt itself and not a numbered name.
        fs::remove(file() + ".corrupt");
        TempDir::Write(file(), c.bytes);

        PlayerPrefs::Open(dir.path());
        EXPECT_TRUE(Log::Contains("Preferences file '" + file() + "' is not a valid store", LogLevel::Error));
        ASSERT_TRUE(fs::exists(file() + ".corrupt"));
        // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of bytes.
        EXPECT_TRUE(TempDir::Read(file() + ".corrupt") == c.bytes);  // kept as it was, for inspection
        EXPECT_FALSE(PlayerPrefs::Store().inMemory());
        EXPECT_TRUE(PlayerPrefs::Keys().empty());
        PlayerPrefs::SetInt("LevelsUnlocked", 4);
        PlayerPrefs::Close();
        // Reopening shows that the replacement really is a file: the 4 would not outlive a store
        // in memory.
        PlayerPrefs::Open(dir.path());
        EXPECT_EQ(PlayerPrefs::GetInt("LevelsUnlocked"), 4);
        PlayerPrefs::Close();
        fs::remove(file());
        // A log left here would be taken for that of the next case's file.
        fs::remove(file() + "-wal");
        fs::remove(file() + "-shm");
    }
}

TEST_F(PrefsFileTest, NonRegularFilesAreMovedAsideWithoutBeingRead) {
    const std::function<void(const std::string&)> makers[] = {
        [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },  // would block the start
        [](const std::string& f) { fs::create_symlink("/dev/zero", f); },       // would never end
    };
    for (const auto& make : makers) {
        Log::Clear();
        make(file());
        PlayerPrefs::Open(dir.path());
        EXPECT_TRUE(Log::Contains("is not a valid store (it is not a regular file)", LogLevel::Error));
        EXPECT_FALSE(PlayerPrefs::Store().inMemory());
        PlayerPrefs::SetInt("Vibrate", 1);
        PlayerPrefs::Close();
        // symlink_status does not follow links, so a link still in place would be seen as a link
        // and fail the check.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
        fs::remove(file());
        fs::remove(file() + "-wal");
        // Removing a link removes only the link, not the device it points to.
        fs::remove(file() + ".corrupt");
    }
}

TEST_F(PrefsFileTest, KeysThatCannotBeFoundByNameAreCaughtAndTheReadableOnesKept) {
    // A key tree out of order passes SQLite's quick check, yet lookups by name miss.
    {
        auto s = PrefsStore::OpenFile(file());
        for (int i = 1; i <= 26; ++i) {
            // Two digits make the byte order of the keys agree with the order of the numbers: "09"
            // comes before "10".
            const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
            s->SetString(n + " ID", "forest_deep");
            s->SetString(n + " Position", std::string(150, 'p'));
        }
        s->Flush();
    }
    std::string bytes = TempDir::Read(file());
    const size_t at = bytes.find("10 ID");
    ASSERT_NE(at, std::string::npos);
    // The new text has the same length, so nothing else in the file moves. "99 ID" now stands
    // where "10 ID" was, before "11 ID", while a search for it goes to the end of the order and
    // misses it.
    bytes.replace(at, 2, "99");
    TempDir::Write(file(), bytes);

    PlayerPrefs::Open(dir.path());
    EXPECT_TRUE(Log::Contains("is not a valid store (key '99 ID' cannot be found by its name)", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("with the 52 keys still readable", LogLevel::Error));
    EXPECT_TRUE(fs::exists(file() + ".corrupt"));
    // 26 numbers with two keys each make 52. The renamed key counts among them and can be found
    // again in the rebuilt store.
    EXPECT_EQ(PlayerPrefs::Keys().size(), 52u);
    for (const char* key : {"01 ID", "11 ID", "26 Position", "99 ID"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PrefsFileTest, DamagedLogIsWarnedOfAndACopyKept) {
    // A live store's files, copied while its log holds every set.
    const std::string copy = dir / "copy/prefs.sqlite3";
    {
        // The store stays open during the copying, because closing the last connection would
        // normally move the log into the main file and delete it.
        auto s = PrefsStore::OpenFile(file());
        for (int i = 0; i < 20; ++i) s->SetInt(std::to_string(i) + " HexCurrentAngle", 60);
        fs::create_directories(dir / "copy");
        fs::copy_file(file(), copy);
        fs::copy_file(file() + "-wal", copy + "-wal");
    }
    std::string wal = TempDir::Read(copy + "-wal");
    ASSERT_GT(wal.size(), 10000u);
    // One changed byte breaks the checksum of its frame. SQLite replays a log only up to the first
    // bad frame, so the writes before the middle survive and the later ones do not.
    wal[wal.size() / 2] ^= 0x5A;
    TempDir::Write(copy + "-wal", wal);

    PlayerPrefs::Open(dir / "copy");
    EXPECT_TRUE(Log::Contains("Preferences log '" + copy + "-wal' is damaged (frame ", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("of its writes are lost", LogLevel::Warning));
    // The copy must hold the damaged bytes as they were found, before the store goes on writing to
    // its log.
    EXPECT_EQ(TempDir::Read(copy + "-wal.corrupt"), wal);
    // What came before the damage is kept and the store goes on.
    EXPECT_TRUE(PlayerPrefs::HasKey("0 HexCurrentAngle"));
    EXPECT_LT(PlayerPrefs::Keys().size(), 20u);
    PlayerPrefs::SetInt("CurrentHexIndex", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentHexIndex"), 3);
}

TEST_F(PrefsFileTest, EarlierCorruptCopiesAreNotOverwritten) {
    TempDir::Write(file() + ".corrupt", "first");
    TempDir::Write(file(), std::string(3000, 'y'));
    PlayerPrefs::Open(dir.path());
    // The older copy keeps its name and the new one takes the next free number.
    EXPECT_EQ(TempDir::Read(file() + ".corrupt"), "first");
    EXPECT_EQ(TempDir::Read(file() + ".corrupt.1"), std::string(3000, 'y'));
}

TEST_F(PrefsFileTest, UnopenableLocationFallsBackToMemory) {
    TempDir::Write(dir / "file", "a file where a directory should be");
    // The path names a regular file, so no store can be created below it. The failure is logged
    // and the settings still work, but only in memory.
    PlayerPrefs::Open(dir / "file");
    EXPECT_TRUE(Log::Contains("cannot be opened", LogLevel::Error));
    EXPECT_TRUE(PlayerPrefs::Store().inMemory());
    PlayerPrefs::SetInt("Vibrate", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Vibrate"), 1);
}

}  // namespace
