/*
 * Keeps integer and text preferences in one SQLite table, in memory or in a file. OpenFile looks
 * for damage, has TryOpen verify and prepare the database, and moves an unsound file aside to
 * start a fresh one with the rows ReadBack could still read; if no file can be used, it returns an
 * in-memory store. Afterwards gets go through Read and sets through Write, using prepared
 * statements that live as long as the connection. Those statements, the batch depth and the warned
 * keys are shared by the calls without locking here, so calls must not overlap between threads.
 */
#include "platform/prefs/PrefsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/prefs/WalFileCheck.h"

namespace hexmoor::platform {

namespace {
// kind 0 = integer, 1 = text. The value column has no declared type, so it keeps what was bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1)),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// SQLite integers have 64 bits, so a row written by other means may exceed int32_t. Such a value
// sticks to the nearest limit instead of wrapping: 3000000000 reads as 2147483647.
int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Result codes that say the file itself is not a sound store (as opposed to a locked, unreadable or
// missing one, which must not be moved aside).
bool IsDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xFF is 11, SQLITE_CORRUPT.
    int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_MISMATCH || primary == SQLITE_CONSTRAINT;
}

// A row of (key, kind, value).
PrefsEntry EntryOf(sqlite3_stmt* row) {
    PrefsEntry e;
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count is asked for after the text, so it measures the UTF-8 form just fetched.
    // Using it rather than a terminator keeps zero bytes inside a key.
    e.key.assign(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    e.kind = sqlite3_column_int(row, 1) == 0 ? PrefsKind::Int : PrefsKind::Text;
    if (e.kind == PrefsKind::Int) {
        e.intValue = ClampToInt32(sqlite3_column_int64(row, 2));
    } else {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        e.textValue.assign(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
    }
    return e;
}

const char* KindName(PrefsKind kind) { return kind == PrefsKind::Int ? "an integer" : "a text"; }

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The text must therefore outlive
// the step that uses it, and the parameter must be cleared or bound again before the next step.
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // A zero-length view may have a null data pointer, which SQLite would store as NULL.
    sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

// Returns a store even when opening fails. Its statements are then null, which the reading and
// writing methods test for: keys look absent and sets do nothing.
std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string error;
    if (store->TryOpen(":memory:", error) != OpenResult::Ok)
        Log::Error("Preferences: in-memory store cannot be opened: " + error);
    return store;
}

// Never returns null. Damage leads to moving the file aside and one second try; a file that is
// merely unusable, for example locked, stays where it is and this run works in memory.
std::unique_ptr<PrefsStore> PrefsStore::OpenFile(const std::string& path) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::string error = DamageBeforeOpen(path);
    // Starts as Damaged so that a finding by DamageBeforeOpen goes straight to the move, without
    // SQLite ever opening the file.
    OpenResult result = OpenResult::Damaged;
    std::vector<PrefsEntry> salvaged;
    if (error.empty()) {
        // Must run before TryOpen, because opening the database makes SQLite recover the log and
        // drop the part this copy is meant to keep.
        KeepDamagedLog(path);
        result = store->TryOpen(path, error);
        // Taken out now because the same store object is opened again below. It is filled only
        // when ReadBack found the problem; other kinds of damage leave it empty.
        if (result == OpenResult::Damaged) salvaged = std::move(store->salvage_);
    }
    if (result == OpenResult::Damaged) {
        // The connection has to be closed before its file is renamed; this also resets the handles
        // for the second TryOpen.
        store->CloseDatabase();
        std::string moveError;
        std::string aside = FileSystem::MoveAside(path, moveError);
        if (aside.empty()) {
            Log::Error("Preferences file '" + path + "' is not a valid store (" + error +
                       ") and cannot be moved aside (" + moveError + "); keeping preferences in memory");
            return OpenInMemory();
        }
        // The log and its index belong to the damaged file: a fresh store must not replay them.
        std::string ignored;
        // SQLite finds a log by the database name plus -wal, so the log takes the new name too and
        // stays paired with the damaged file. The -shm index can be rebuilt from the log, so it is
        // just removed.
        if (FileSystem::Exists(path + "-wal")) ::rename((path + "-wal").c_str(), (aside + "-wal").c_str());
        FileSystem::Remove(path + "-shm", ignored);
        Log::Error("Preferences file '" + path + "' is not a valid store (" + error + "); moved to '" + aside +
                   "' and started a fresh store" +
                   (salvaged.empty() ? "" : " with the " + std::to_string(salvaged.size()) + " keys still readable"));
        result = store->TryOpen(path, error);
        if (result == OpenResult::Ok) store->Restore(salvaged);
    }
    if (result != OpenResult::Ok) {
        store->CloseDatabase();
        Log::Error("Preferences file '" + path + "' cannot be opened (" + error +
                   "); keeping preferences in memory for this run");
        return OpenInMemory();
    }
    store->path_ = path;
    return store;
}

std::string PrefsStore::DamageBeforeOpen(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file is a normal first start, not damage. If the status cannot be read, TryOpen
    // gets to report the reason.
    if (ec || !std::filesystem::exists(status)) return {};
    // SQLite would block on a FIFO or read a device for ever.
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    const auto size = std::filesystem::file_size(path, ec);
    // SQLite takes a file shorter than its header for a new, empty store and would start afresh in
    // silence; every store this game wrote is at least one page long.
    if (!ec && size < 100) return "truncated to " + std::to_string(size) + (size == 1 ? " byte" : " bytes");
    return {};
}

void PrefsStore::KeepDamagedLog(const std::string& path) {
    const std::string wal = path + "-wal";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(wal, ec)) return;
    std::string bytes, error;
    if (!FileSystem::ReadAll(wal, bytes, error)) {
        Log::Warning("Preferences log '" + wal + "' cannot be read (" + error + ")");
        return;
    }
    const WalFileCheck::Result check = WalFileCheck::Check(bytes);
    if (!check.damaged) return;
    // SQLite replays the log up to the damage and drops the rest: keep a copy of what it drops.
    std::string aside = wal + ".corrupt";
    // Picks the first free name so that earlier copies survive: with .corrupt and .corrupt.1
    // present, the new copy becomes .corrupt.2.
    for (int n = 1; FileSystem::Exists(aside); ++n) aside = wal + ".corrupt." + std::to_string(n);
    std::string copyError;
    const bool copied = FileSystem::WriteAtomically(aside, bytes, copyError);
    Log::Warning("Preferences log '" + wal + "' is damaged (" + check.reason + "): " + std::to_string(check.lostFrames) +
                 " of its writes are lost, " + std::to_string(check.validFrames) + " are kept; " +
                 (copied ? "a copy is in '" + aside + "'" : "no copy could be kept (" + copyError + ")"));
}

// Writes the salvaged rows as one transaction, which spares a commit for each key. Should a key
// occur twice, the later row wins, since Write replaces an existing key.
void PrefsStore::Restore(const std::vector<PrefsEntry>& entries) {
    BeginBatch();
    for (const PrefsEntry& e : entries)
        Write(e.key, e.kind, e.intValue, e.kind == PrefsKind::Text ? std::string_view(e.textValue) : std::string_view());
    EndBatch();
}

PrefsStore::~PrefsStore() { CloseDatabase(); }

// Finalizes the statements before closing, since sqlite3_close_v2 keeps a connection alive while
// any statement remains. Everything is set to null, so a second call, such as the destructor's
// after OpenFile closed the store, does nothing.
void PrefsStore::CloseDatabase() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_, &selectAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool PrefsStore::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message is copied before it is freed. SQLite allocated it, so sqlite3_free must release
    // it; passing null there is allowed.
    error = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

bool PrefsStore::ReadBack(std::string& error) {
    // A key tree out of order passes the quick check, yet lookups by key miss: walk the tree in order
    // and look every key up by its name. Whatever the walk reads is kept for a fresh store.
    sqlite3_stmt* all = nullptr;
    sqlite3_stmt* one = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    sqlite3_prepare_v2(db_, "SELECT 1 FROM prefs WHERE key = ?1", -1, &one, nullptr);
    std::vector<PrefsEntry> entries;
    std::string previous, problem;
    // Needed because previous starts out empty: a first key that is itself the empty string would
    // otherwise count as out of order.
    bool first = true;
    // Starts as an error so that a statement that failed to prepare, which skips the loop, is
    // reported below rather than taken for an empty table.
    int rc = SQLITE_ERROR;
    while (all && one && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        PrefsEntry e = EntryOf(all);
        // std::string compares bytes as unsigned values, the same order as SQLite's default
        // collation for UTF-8 text. Equal neighbours fail too, as a primary key cannot repeat.
        if (problem.empty() && !first && !(previous < e.key))
            problem = "key tree out of order at key '" + e.key + "'";
        BindText(one, 1, e.key);
        if (problem.empty() && sqlite3_step(one) != SQLITE_ROW) problem = "key '" + e.key + "' cannot be found by its name";
        sqlite3_reset(one);
        previous = e.key;
        first = false;
        // Rows are still collected after the first problem; only the checks stop, so the fresh
        // store gets as many keys as the walk can reach.
        entries.push_back(std::move(e));
    }
    if (problem.empty() && rc != SQLITE_DONE) problem = std::string("the keys cannot be read: ") + sqlite3_errmsg(db_);
    sqlite3_finalize(all);
    sqlite3_finalize(one);
    if (problem.empty()) return true;
    error = problem;
    salvage_ = std::move(entries);
    return false;
}

// Opens and verifies the database, then sets its modes, creates the table if absent and prepares
// the statements. Damaged tells OpenFile to replace the file, Unusable to leave it alone. On
// failure the handle and any statements already prepared stay set, and CloseDatabase must release
// them.
PrefsStore::OpenResult PrefsStore::TryOpen(const std::string& target, std::string& error) {
    int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY,
    // which IsDamage does not count as damage.
    sqlite3_busy_timeout(db_, 2000);
    // Keeps a message that is already set and asks SQLite for one only when there is none.
    auto fail = [&](int code) {
        if (error.empty()) error = sqlite3_errmsg(db_);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    // Everything is checked before anything is written, so a file that is moved aside keeps its bytes.
    // Reading the schema is the first access to the file: a foreign or damaged file fails here.
    if (!Exec("SELECT count(*) FROM sqlite_master", error)) return fail(sqlite3_extended_errcode(db_));
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
        // One step is enough: a sound database gives the single row "ok", and otherwise the first
        // row already names a problem.
        rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            if (!verdict || std::string_view(verdict) != "ok") {
                error = std::string("integrity check: ") + (verdict ? verdict : "no verdict");
                std::replace(error.begin(), error.end(), '\n', ' ');
                sqlite3_finalize(check);
                return OpenResult::Damaged;
            }
        }
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_OK && rc != SQLITE_DONE) return fail(sqlite3_extended_errcode(db_));
    sqlite3_stmt* shape = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &shape, nullptr);
    bool hasTable = rc == SQLITE_OK && sqlite3_step(shape) == SQLITE_ROW;
    sqlite3_finalize(shape);
    // LIMIT 0 reads no rows; compiling the query is what proves that the three columns exist. A
    // database without the table skips this and ReadBack, and gets the table from kSchema below.
    if (hasTable && !Exec("SELECT key, kind, value FROM prefs LIMIT 0", error)) {
        error = "unexpected table layout (" + error + ")";
        return OpenResult::Damaged;
    }
    if (hasTable && !ReadBack(error)) return OpenResult::Damaged;

    if (!Exec("PRAGMA journal_mode=WAL", error)) return fail(sqlite3_extended_errcode(db_));
    // NORMAL in WAL mode: each commit is written to the log before the set returns, so killing the
    // process loses nothing; only a power cut can lose the sets after the last Flush (pause/quit).
    if (!Exec("PRAGMA synchronous=NORMAL", error)) return fail(sqlite3_extended_errcode(db_));
    if (!Exec(kSchema, error)) return fail(sqlite3_extended_errcode(db_));

    // A table named prefs of another shape fails to prepare: the file is someone else's.
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&upsert_, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
        {&selectAll_, "SELECT key, kind, value FROM prefs ORDER BY key"},
    };
    // The upsert also needs a unique constraint on key. A table with the right columns but no such
    // constraint passes the earlier column test and is rejected here.
    for (auto& s : statements) {
        rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
        if (rc != SQLITE_OK) {
            error = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
            return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
        }
    }
    return OpenResult::Ok;
}

// Executes a statement whose parameters are already bound. A failure is logged and not returned,
// so callers carry on. Reset makes the statement usable again, and clearing drops the pointers
// into the caller's text that BindText left behind.
void PrefsStore::Run(sqlite3_stmt* statement, std::string_view what, std::string_view key) const {
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        Log::Error("Preferences: " + std::string(what) + " of key '" + std::string(key) + "' failed in '" + path_ +
                   "': " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

// Returns false for an absent key and also for a failed read, which is logged. Only the output
// matching the stored kind is filled, and a null textValue skips copying the text.
bool PrefsStore::Read(std::string_view key, PrefsKind& kind, int64_t& intValue, std::string* textValue) const {
    if (!select_) return false;
    BindText(select_, 1, key);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        found = true;
        kind = sqlite3_column_int(select_, 0) == 0 ? PrefsKind::Int : PrefsKind::Text;
        if (kind == PrefsKind::Int) {
            intValue = sqlite3_column_int64(select_, 1);
        } else if (textValue) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
            textValue->assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("Preferences: reading key '" + std::string(key) + "' failed in '" + path_ +
                   "': " + sqlite3_errmsg(db_));
    }
    // Without the reset the statement would keep its read transaction open, and that would hold
    // back the checkpoint in Flush.
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void PrefsStore::WarnKindMismatch(std::string_view key, PrefsKind stored, PrefsKind asked) const {
    // Warns once for each key, so a setting read every frame does not flood the log. Write forgets
    // the key, and a later mismatch is reported again.
    if (warnedKinds_.find(key) != warnedKinds_.end()) return;
    warnedKinds_.emplace(key);
    Log::Warning("Preferences: key '" + std::string(key) + "' holds " + KindName(stored) + " but was read as " +
                 KindName(asked) + "; the default is returned");
}

bool PrefsStore::HasKey(std::string_view key) const {
    PrefsKind kind;
    int64_t ignored;
    return Read(key, kind, ignored, nullptr);
}

std::optional<PrefsKind> PrefsStore::KindOf(std::string_view key) const {
    PrefsKind kind;
    int64_t ignored;
    if (!Read(key, kind, ignored, nullptr)) return std::nullopt;
    return kind;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    PrefsKind kind;
    int64_t value = 0;
    if (!Read(key, kind, value, nullptr)) return defaultValue;
    if (kind != PrefsKind::Int) {
        WarnKindMismatch(key, kind, PrefsKind::Int);
        return defaultValue;
    }
    return ClampToInt32(value);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    PrefsKind kind;
    int64_t ignored;
    std::string text;
    if (!Read(key, kind, ignored, &text)) return std::string(defaultValue);
    if (kind != PrefsKind::Text) {
        WarnKindMismatch(key, kind, PrefsKind::Text);
        return std::string(defaultValue);
    }
    return text;
}

// Inserts the key or replaces both its kind and its value, so setting a text over an integer
// changes the kind. Outside a batch SQLite commits the statement by itself.
void PrefsStore::Write(std::string_view key, PrefsKind kind, int64_t intValue, std::string_view textValue) {
    if (!upsert_) return;
    BindText(upsert_, 1, key);
    sqlite3_bind_int(upsert_, 2, kind == PrefsKind::Int ? 0 : 1);
    if (kind == PrefsKind::Int) sqlite3_bind_int64(upsert_, 3, intValue);
    else BindText(upsert_, 3, textValue);
    Run(upsert_, "storing", key);
    warnedKinds_.erase(std::string(key));
    Committed();
}

// Batches nest by counting: only the outermost call sends BEGIN, because SQLite has no nested
// BEGIN. Each call needs its own EndBatch, which PrefsBatch takes care of.
void PrefsStore::BeginBatch() {
    std::string error;
    if (batchDepth_++ == 0 && db_ && !Exec("BEGIN", error)) Log::Error("Preferences: starting a batch failed: " + error);
}

void PrefsStore::EndBatch() {
    // The order of the tests matters: a stray call at depth 0 must not decrement, and the depth
    // has to fall even when there is no database. With depth 2, the first call leaves 1 and
    // returns; the second reaches COMMIT.
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !db_) return;
    std::string error;
    if (!Exec("COMMIT", error)) Log::Error("Preferences: committing a batch failed in '" + path_ + "': " + error);
    else Committed();
}

void PrefsStore::SetCommitHook(std::function<void()> hook) { commitHook_ = std::move(hook); }

void PrefsStore::Committed() const {
    // Inside a batch the single writes stay quiet, and EndBatch calls this once after COMMIT. The
    // hook runs within the set or delete itself, so one that always writes to this store outside a
    // batch would recurse without end.
    if (batchDepth_ == 0 && commitHook_ && !inMemory()) commitHook_();
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { Write(key, PrefsKind::Int, value, {}); }

void PrefsStore::SetString(std::string_view key, std::string_view value) { Write(key, PrefsKind::Text, 0, value); }

void PrefsStore::DeleteKey(std::string_view key) {
    if (!delete_) return;
    BindText(delete_, 1, key);
    Run(delete_, "deleting", key);
    Committed();
}

void PrefsStore::DeleteAll() {
    if (!deleteAll_) return;
    // The star only fills the key's place in the error message; the statement has no parameters.
    Run(deleteAll_, "deleting", "*");
    warnedKinds_.clear();
    Committed();
}

// Lists the rows in key order. If a step fails, the error is logged and the rows read so far are
// returned.
std::vector<PrefsEntry> PrefsStore::Entries() const {
    std::vector<PrefsEntry> out;
    if (!selectAll_) return out;
    int rc;
    while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) out.push_back(EntryOf(selectAll_));
    if (rc != SQLITE_DONE) Log::Error("Preferences: listing keys failed in '" + path_ + "': " + sqlite3_errmsg(db_));
    sqlite3_reset(selectAll_);
    return out;
}

std::vector<std::string> PrefsStore::Keys() const {
    std::vector<std::string> keys;
    for (auto& e : Entries()) keys.push_back(std::move(e.key));
    return keys;
}

// Copies the log into the main file and cuts the log to zero length. Call it outside a batch: with
// uncommitted writes SQLite refuses the checkpoint with SQLITE_LOCKED, which is logged here.
void PrefsStore::Flush() {
    if (!db_ || inMemory()) return;
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // Busy means another connection is using the database. The commits then remain in the log for
    // a later checkpoint, so this is not reported as an error.
    if (rc != SQLITE_OK && (rc & 0xFF) != SQLITE_BUSY)
        Log::Error("Preferences: flushing '" + path_ + "' failed: " + sqlite3_errmsg(db_));
}

}  // namespace hexmoor::platform
