#pragma once
#include <cstddef>
#include <string>

namespace hexmoor::platform {

// Reads an SQLite write-ahead log the way SQLite replays it, to find the damage SQLite passes over in
// silence: it replays frames up to the first one whose checksum fails and drops the rest, so a damaged
// frame loses every write after it without a word.
//
// Frames of an earlier generation of the log (another salt) left after the live ones are not damage.
class WalFileCheck {
public:
    struct Result {
        bool damaged = false;
        std::string reason;     // what is wrong, for the log
        size_t validFrames = 0; // frames SQLite will replay
        size_t lostFrames = 0;  // frames of this generation it will drop
    };
    static Result Check(const std::string& bytes);
};

}  // namespace hexmoor::platform
