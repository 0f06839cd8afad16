#include "platform/files/FileSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hexmoor::platform {

namespace fs = std::filesystem;

namespace {
std::string Errno() { return std::strerror(errno); }

bool WriteFully(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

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

bool FileSystem::ReadAll(const std::string& path, std::string& bytes, std::string& error) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "it is a directory";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Errno();
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return false;
    }
    bytes = std::move(buffer).str();
    return true;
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
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp + ": " + Errno();
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    if (!ok) error = "cannot write " + temp + ": " + Errno();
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
    for (int n = 1; Exists(aside); ++n) aside = path + ".corrupt." + std::to_string(n);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot move " + path + " to " + aside + ": " + Errno();
        return {};
    }
    return aside;
}

bool FileSystem::Remove(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace hexmoor::platform
