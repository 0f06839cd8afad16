#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hexmoor::platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// The engine log: every subsystem writes here; tests and the state dump read it back. Writing is safe
// from any thread (a service may report from its own), and so is reading: every read takes the lock, so
// a reader never sees a line half written by a service's thread.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // A copy of the lines kept, oldest first.
    static std::vector<LogEntry> Entries();
    static void Clear();
    // Whether lines are echoed to stderr (errors and warnings always are unless quiet).
    static void SetEcho(bool warningsAndErrors, bool info);
    static bool Contains(std::string_view fragment, LogLevel level);
    static size_t Count(LogLevel level);

    static const char* LevelName(LogLevel level);

    // The last `count` lines (oldest first), copied: safe from any thread.
    static std::vector<std::string> Tail(size_t count);
    // Called with every line as it is written (the crash handler keeps the last few); none = off.
    using Tap = void (*)(LogLevel level, std::string_view message);
    static void SetTap(Tap tap);
};

}  // namespace hexmoor::platform
