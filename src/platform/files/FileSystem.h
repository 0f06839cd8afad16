#pragma once
#include <string>

namespace hexmoor::platform {

// Small file operations with the failure handling the game needs: nothing throws, every failure comes
// back as a reason text for the caller to log.
class FileSystem {
public:
    static bool Exists(const std::string& path);

    // Data files are small: anything larger is not one of ours.
    static constexpr size_t kMaxReadBytes = 64u << 20;

    // Reads the whole file. False (with the reason) when it cannot be opened or read, is not a regular
    // file (a FIFO would block the start, a device would never end) or is larger than `maxBytes`.
    static bool ReadAll(const std::string& path, std::string& bytes, std::string& error,
                        size_t maxBytes = kMaxReadBytes);

    // Replaces the file with `bytes` so that a crash at any moment leaves either the old or the new
    // content, never a mix: write a temporary beside it, flush it to disk, rename it over the target,
    // flush the directory. Missing parent directories are created.
    static bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error);

    // Moves a damaged file out of the way without losing it: to path + ".corrupt", or ".corrupt.1",
    // ".corrupt.2"... when earlier ones exist. Returns the new path, or empty (with the reason) on failure.
    static std::string MoveAside(const std::string& path, std::string& error);

    // Deletes a file; false with the reason when it exists and cannot be removed.
    static bool Remove(const std::string& path, std::string& error);
};

}  // namespace hexmoor::platform
