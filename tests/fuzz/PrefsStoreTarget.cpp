/*
 * Writes the fuzz bytes as a preferences database, opens it, reads each entry as both types, then
 * writes, deletes and flushes. The same bytes first go through the write-ahead log check, which
 * needs no file.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/WalFileCheck.h"

namespace hexmoor::fuzz {

int FuzzPrefsStore(const uint8_t* data, size_t size) {
    namespace fs = std::filesystem;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::WalFileCheck::Check(bytes);

    static const fs::path dir = fs::temp_directory_path() / ("hexmoor-fuzz-prefs-" + std::to_string(::getpid()));
    std::error_code ec;
    // Also drops files left beside the database by a run that ended early.
    fs::remove_all(dir, ec);
    const std::string file = (dir / "prefs.sqlite3").string();
    // Plain writes: the atomic writer's syncs would slow every run a hundredfold.
    fs::create_directories(dir, ec);
    if (!(std::ofstream(file, std::ios::binary) << bytes)) return 0;
    {
        // The store lives in this block so that it is gone before its directory is removed.
        auto store = platform::PrefsStore::OpenFile(file);
        for (const auto& e : store->Entries()) {
            (void)store->GetInt(e.key, 7);
            (void)store->GetString(e.key, "d");
        }
        store->SetInt("CurrentHexIndex", 1);
        store->SetString("1 ID", "forest_deep");
        store->DeleteKey("1 ID");
        store->Flush();
    }
    fs::remove_all(dir, ec);
    platform::Log::Clear();
    return 0;
}

}  // namespace hexmoor::fuzz
