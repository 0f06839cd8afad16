#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsEntry.h"

namespace hexmoor::platform {

class PrefsStore;

// The preferences store the whole game uses (static facade over one PrefsStore).
// main opens it on the persistent-data directory; until something is opened it lives in memory, so
// components and tests work without a file. Test fixtures call UseInMemory() for a fresh, empty store.
class PlayerPrefs {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Opens <directory>/prefs.sqlite3, creating the directory when needed (a damaged file is moved aside and replaced, see PrefsStore).
    static void Open(const std::string& directory);
    // Replaces the store with a fresh, empty in-memory one.
    static void UseInMemory();
    // Flushes and closes the file; the facade falls back to a fresh in-memory store.
    static void Close();
    static PrefsStore& Store();
    // Changes whenever another store takes over, so readers that cache a setting know to read it again.
    static uint64_t StoreGeneration();

    static bool HasKey(std::string_view key);
    static int32_t GetInt(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static std::vector<std::string> Keys();
    static std::vector<PrefsEntry> Entries();
    // Sets are already written through; this also moves them into the main file (pause and quit).
    static void Save();
};

}  // namespace hexmoor::platform
