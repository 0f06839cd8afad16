#pragma once
#include <string>

namespace hexmoor::launch {

// A data directory of its own for a run that must leave the player's files alone (the smoke test,
// the bot): made under the system's temporary directory by the constructor, removed with all it
// holds by the destructor.
class ScratchDataDirectory {
public:
    // `purpose` names the run in the directory's name.
    explicit ScratchDataDirectory(const std::string& purpose);
    ~ScratchDataDirectory();
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace hexmoor::launch
