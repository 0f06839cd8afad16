#pragma once

namespace hexmoor::platform {

// The process's memory as the system counts it.
class SystemMemory {
public:
    // Hands the pages of freed heap memory back to the system. The allocator keeps what a burst of
    // work made and dropped (a scene torn down, a board restored from a save) for later use, which
    // leaves it resident; called after such a burst, the resident set follows what is live.
    static void ReturnFreedPages();
};

}  // namespace hexmoor::platform
