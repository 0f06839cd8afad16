/*
 * Loads the game content with one file overwritten by fuzz bytes, then puts that file back. The
 * content is copied to a temporary directory once per process, and later runs share the copy, so
 * each run must restore what it changed before the next begins.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "content/ContentError.h"
#include "content/ContentLoader.h"
#include "content/ContentPaths.h"
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"

namespace hexmoor::fuzz {

namespace {
namespace fs = std::filesystem;

// A private copy of the shipped content, and each file's bytes to put back after a run.
struct ContentCopy {
    fs::path root;
    std::map<std::string, std::string> original;
    ContentCopy() {
        // The process id keeps fuzzers running side by side out of each other's copy.
        root = fs::temp_directory_path() / ("hexmoor-fuzz-content-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::create_directories(root);
        fs::copy(content::ContentPaths::ContentDirectory(), root / "content", fs::copy_options::recursive, ec);
        for (const std::string& name : content::ContentLoader::ContentFiles()) {
            std::string bytes, error;
            platform::FileSystem::ReadAll((root / "content" / name).string(), bytes, error);
            original[name] = bytes;
        }
    }
    ~ContentCopy() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};
}  // namespace

int FuzzContentLoading(const uint8_t* data, size_t size) {
    static ContentCopy copy;
    const auto& files = content::ContentLoader::ContentFiles();
    if (size == 0 || files.empty()) return 0;
    // The first byte picks the file: with 5 files, a byte of 7 gives files[2]. An input of one
    // byte leaves that file empty.
    const std::string& name = files[data[0] % files.size()];
    const std::string path = (copy.root / "content" / name).string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // Load reads them.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data) + 1,
                                                                 static_cast<std::streamsize>(size - 1));
    try {
        content::ContentDatabase db = content::ContentLoader::Load(copy.root);
        db.Release();
    } catch (const content::ContentError&) {
        // Bad content is refused with its file, entry and reason: what the game expects.
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << copy.original[name];
    platform::Log::Clear();
    return 0;
}

}  // namespace hexmoor::fuzz
