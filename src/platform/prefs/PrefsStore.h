#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hexmoor::platform {

// A persistent map from a case-sensitive text key to a 32-bit integer or a text, kept in SQLite.
//
// Every set is its own committed transaction in WAL mode, so it is in the database file's log before
// the call returns: a process killed right after a set keeps it. Flush() (on pause and quit) also
// checkpoints the log into the main file. Keys and values are always bound as statement parameters.
//
// Reads never fail: an absent key reads as 0 / the empty text / the given default, and so does a key
// that holds the other kind (logged once per key, since only a programming slip reads it that way).
// A file that is not a usable store (not a regular file, truncated, failing the integrity check, or
// with keys that cannot be found by name) is logged, moved aside with a ".corrupt" suffix and replaced
// by a fresh store holding whatever could still be read from it; when even that fails the store lives
// in memory for the run. A damaged write-ahead log is warned of and a copy of it kept. Errors never reach the
// caller as exceptions.
class PrefsStore {
public:
    // Opens (or creates) the store at `path`. Never null.
    static std::unique_ptr<PrefsStore> OpenFile(const std::string& path);
    // A store that lives in memory only (tests, and the fallback when no file can be used).
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<PrefsKind> KindOf(std::string_view key) const;

    int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    std::string GetString(std::string_view key) const { return GetString(key, {}); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    // Absent keys are ignored.
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key, in byte order.
    std::vector<std::string> Keys() const;
    std::vector<PrefsEntry> Entries() const;

    // Moves everything set so far from the log into the database file and syncs it to disk.
    void Flush();

    // The sets and deletes between BeginBatch and the matching EndBatch are committed together: a
    // process killed in between keeps none of them. Batches nest; the outermost one commits.
    void BeginBatch();
    void EndBatch();
    // Called after every commit to a store file (each set or delete outside a batch, each batch).
    // Crash tests kill the process from here.
    static void SetCommitHook(std::function<void()> hook);

    // The file behind the store; empty when it lives in memory.
    const std::string& path() const { return path_; }
    bool inMemory() const { return path_.empty(); }

private:
    PrefsStore() = default;
    enum class OpenResult { Ok, Unusable, Damaged };
    OpenResult TryOpen(const std::string& target, std::string& error);
    // Why the file at `path` cannot be a store, checked before SQLite opens it; empty when it may be.
    static std::string DamageBeforeOpen(const std::string& path);
    // Warns of a damaged write-ahead log and keeps a copy of it beside the store.
    static void KeepDamagedLog(const std::string& path);
    // Looks every stored key up by name; on a miss, fills salvage_ with the rows a walk could read.
    bool ReadBack(std::string& error);
    void Restore(const std::vector<PrefsEntry>& entries);
    void CloseDatabase();
    bool Exec(const char* sql, std::string& error);
    // Looks a key up: false when absent (or on a read error, which is logged).
    bool Read(std::string_view key, PrefsKind& kind, int64_t& intValue, std::string* textValue) const;
    void Write(std::string_view key, PrefsKind kind, int64_t intValue, std::string_view textValue);
    void Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;
    void WarnKindMismatch(std::string_view key, PrefsKind stored, PrefsKind asked) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    std::string path_;
    mutable std::set<std::string, std::less<>> warnedKinds_;
    std::vector<PrefsEntry> salvage_;
    int batchDepth_ = 0;
    void Committed() const;
    static inline std::function<void()> commitHook_;
};

}  // namespace hexmoor::platform
