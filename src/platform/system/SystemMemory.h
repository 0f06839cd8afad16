#pragma once

namespace hexmoor::platform {

// The process's memory as the system counts it.
class SystemMemory {
public:
    // Hands the pages of freed heap memory back to the system. The allocator keeps what a burst of
    // work made and dropped (a scene torn down, a board restored from a save) for later use, which
    // leaves it resident; called after such a burst, the resident set follows what is live.
    static void ReturnFreedPages();
    // Keeps the heap's top for memory made and freed every frame. A software rasteriser gathers each
    // frame's binned triangles in blocks it frees at the frame's end; with the allocator's own
    // thresholds (which it moves by what it saw freed, so they differ from run to run) the heap then
    // often shrinks and grows again every frame, and the thread that makes the GL calls takes a page
    // fault for every page of it, a few megabytes a frame. The heap is trimmed only when 16 MB lie
    // free on its top; ReturnFreedPages still hands everything back after a burst of work.
    static void KeepFrameMemory();
};

}  // namespace hexmoor::platform
