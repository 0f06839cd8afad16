#pragma once
#include <string>

namespace hexmoor::platform {

// The sound card, through SDL: while open, its thread pulls the mix of AudioSystem. When there is
// no device (or SDL's dummy driver), the game runs silently; AudioSystem says so once in the log.
class AudioDevice {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kBufferFrames = 1024;

    // True when a real output plays; opening twice is harmless.
    static bool Open();
    // Opens the device on a worker thread, off the start's critical path; sounds started meanwhile
    // are heard once it is open. Open, Close and the queries below wait for it.
    static void OpenInBackground();
    static void Close();
    // Of the open device: frames per second, and the SDL driver's name ("disk", "pulseaudio", ...).
    static int sampleRate();
    static std::string driver();
};

}  // namespace hexmoor::platform
