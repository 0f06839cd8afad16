#pragma once
#include <stdexcept>
#include <string>

namespace hexmoor::content {

// Bad designer data: which file, which entry in it, and what is wrong. The game refuses to start on
// it (exit code 2) instead of running with half a content set.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string entry, std::string reason)
        : std::runtime_error(Compose(file, entry, reason)),
          file_(std::move(file)),
          entry_(std::move(entry)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    const std::string& reason() const { return reason_; }

private:
    static std::string Compose(const std::string& file, const std::string& entry, const std::string& reason) {
        std::string out = file;
        if (!entry.empty()) out += ": " + entry;
        return out + ": " + reason;
    }
    std::string file_, entry_, reason_;
};

}  // namespace hexmoor::content
