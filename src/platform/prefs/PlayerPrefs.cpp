/*
 * Gives the program one current preferences store and forwards each key operation to it. Open,
 * UseInMemory and Close swap that store and raise the generation number, so a reader that
 * remembers the number can tell its cached values are stale. The forwarding calls go through
 * Store, which creates an in-memory store when there is none. A reference from Store dies with the
 * next swap and must not be kept across one.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/prefs/PrefsStore.h"

namespace hexmoor::platform {

namespace {
// Being a function-local static, the pointer is built on first use, so it is ready even for code
// that runs during static initialization.
std::unique_ptr<PrefsStore>& current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
uint64_t& generation() {
    static uint64_t g = 0;
    return g;
}
}  // namespace

void PlayerPrefs::Open(const std::string& directory) {
    current().reset();  // closes the old file before the new one is opened (it may be the same)
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);  // a failure shows when the file is opened
    current() = PrefsStore::OpenFile(directory + "/" + FILE_NAME);
    ++generation();
}

void PlayerPrefs::UseInMemory() {
    current() = PrefsStore::OpenInMemory();
    ++generation();
}

uint64_t PlayerPrefs::StoreGeneration() { return generation(); }

void PlayerPrefs::Close() {
    // The flush must come before the assignment below, which destroys the old store and closes its
    // file.
    if (current()) current()->Flush();
    current() = PrefsStore::OpenInMemory();
    ++generation();
}

PrefsStore& PlayerPrefs::Store() {
    // The generation stays the same here: no earlier store existed from which a value could have
    // been cached.
    if (!current()) current() = PrefsStore::OpenInMemory();
    return *current();
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
int32_t PlayerPrefs::GetInt(std::string_view key) { return Store().GetInt(key); }
int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) { return Store().GetInt(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key) { return Store().GetString(key); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
std::vector<std::string> PlayerPrefs::Keys() { return Store().Keys(); }
std::vector<PrefsEntry> PlayerPrefs::Entries() { return Store().Entries(); }
void PlayerPrefs::Save() { Store().Flush(); }

}  // namespace hexmoor::platform
