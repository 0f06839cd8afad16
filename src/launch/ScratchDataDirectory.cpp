/*
 * Ties a directory to an object's life, with the process id in its name so that runs side by side
 * stay apart, as in hexmoor-autoplay-4242-data.
 */
#include "launch/ScratchDataDirectory.h"

#include <filesystem>

#include <unistd.h>

namespace hexmoor::launch {

ScratchDataDirectory::ScratchDataDirectory(const std::string& purpose) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    const auto dir = base / ("hexmoor-" + purpose + "-" + std::to_string(getpid()) + "-data");
    std::filesystem::create_directories(dir, ec);
    path_ = dir.string();
}

ScratchDataDirectory::~ScratchDataDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace hexmoor::launch
