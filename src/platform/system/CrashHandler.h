#pragma once
#include <string>
#include <string_view>

namespace hexmoor::platform {

// Writes a short report (the signal, the build, the last log lines) when the process dies of a
// fatal signal, then lets the signal take its ordinary course (the process still ends with it).
// The handler only calls async-signal-safe functions: the path and the header are formatted at
// installation and the log lines are copied into fixed buffers as they are written.
// Sanitizer builds keep their own handlers, which report more than this one could: there
// Install does nothing and answers false.
class CrashHandler {
public:
    // Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; a second call only
    // changes the report's path and build text.
    static bool Install(const std::string& reportPath, std::string_view build);
    // Puts the earlier handlers back.
    static void Uninstall();
    static bool IsInstalled();
    static bool SanitizerBuild();
    // Keeps a log line for the report (the log's tap while installed).
    static void RememberLine(std::string_view line);
};

}  // namespace hexmoor::platform
