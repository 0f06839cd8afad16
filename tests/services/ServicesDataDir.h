#pragma once
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/files/DataDirectory.h"

namespace hexmoor::test {

// A data directory of the test's own under the system's temporary directory, made the persistent
// data directory while it lives: nothing a service writes reaches the real home directory.
class ServicesDataDir {
public:
    explicit ServicesDataDir(const std::string& name)
        : path_((std::filesystem::temp_directory_path() / ("hexmoor-" + name + "-" + std::to_string(getpid()))).string()) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        platform::DataDirectory::SetOverride(path_);
    }
    ~ServicesDataDir() {
        platform::DataDirectory::Reset();
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace hexmoor::test
