#pragma once
#include <string>
#include <vector>

namespace hexmoor::platform {

// Opens a web address in the system's browser through xdg-open. The address is handed to it as
// one argument of a spawned process, never through a shell, and only http and https addresses are
// opened. Scripted and test runs record the addresses instead of starting a browser.
class UrlLauncher {
public:
    static bool IsWebAddress(const std::string& url);
    // False when the address is refused or the opener cannot be started (both logged).
    static bool Open(const std::string& url);

    // While recording, Open only remembers the addresses it would have opened.
    static void SetRecording(bool on);
    static const std::vector<std::string>& Recorded();
    // The program started for an address ("xdg-open"; tests put a fake of their own on the PATH).
    static inline std::string opener = "xdg-open";
};

}  // namespace hexmoor::platform
