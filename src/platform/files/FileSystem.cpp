/*
 * Wraps POSIX and std::filesystem calls so that failures come back as a result with a reason text.
 * ReadAll collects into a local buffer and hands it over only on success, leaving the caller's
 * bytes untouched otherwise. WriteAtomically uses WriteFully and SyncDirectory to get the new
 * content onto the disk before and after the rename that makes it visible.
 */
#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace hexmoor::platform {

namespace fs = std::filesystem;

namespace {
std::string Errno() { return std::strerror(errno); }

bool WriteFully(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may accept fewer bytes than offered: if 60 of 100 are taken, the next round offers
        // the remaining 40.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written, so the same range is offered again.
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The renamed entry belongs to the directory's own data, hence the separate flush. It is best
// effort: the new file is already in place, so a failure is not reported.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool FileSystem::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileSystem::ReadAll(const std::string& path, std::string& bytes, std::string& error, size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; the type is checked on the open descriptor.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Errno();
        return false;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (!ok) error = Errno();
    else if (S_ISDIR(info.st_mode)) error = "it is a directory";
    else if (!S_ISREG(info.st_mode)) error = "it is not a regular file";
    else if (static_cast<uint64_t>(info.st_size) > maxBytes)
        error = "it is larger than " + std::to_string(maxBytes) + " bytes";
    ok = ok && error.empty();
    std::string read;
    // Only a size hint. The loop below runs to the end of the file, whatever length fstat gave.
    if (ok) read.reserve(static_cast<size_t>(info.st_size));
    char chunk[65536];
    while (ok) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "read error: " + Errno();
            ok = false;
        } else if (n == 0) {
            break;
        } else if (read.size() + static_cast<size_t>(n) > maxBytes) {
            // The file grew while it was read.
            error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            read.append(chunk, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (ok) bytes = std::move(read);
    return ok;
}

bool FileSystem::WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            error = "cannot create directory " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    // The temporary shares the target's directory because rename cannot cross file systems. Its
    // fixed name means that a leftover from an interrupted write is truncated and reused.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + Errno();
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    if (!ok) error = "cannot write " + temp + ": " + Errno();
    // This must come before the rename; otherwise the new name could reach the disk ahead of its
    // content, and a crash could leave a partial file under it.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = "cannot flush " + temp + ": " + Errno();
    }
    // The descriptor is closed whatever happened above.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = "cannot close " + temp + ": " + Errno();
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = "cannot replace " + path + ": " + Errno();
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

std::string FileSystem::MoveAside(const std::string& path, std::string& error) {
    std::string aside = path + ".corrupt";
    // rename would silently replace an existing file, so a free name is looked for first.
    for (int n = 1; Exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot move " + path + " to " + aside + ": " + Errno();
        return {};
    }
    return aside;
}

bool FileSystem::Remove(const std::string& path, std::string& error) {
    std::error_code ec;
    // A missing file sets no error here, so removing it counts as success.
    fs::remove(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace hexmoor::platform
