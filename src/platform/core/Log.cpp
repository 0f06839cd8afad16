/*
 * Keeps log lines in one process-wide vector behind a mutex. Info, Warning and Error all end in
 * Write, which hands the line to the tap, then stores it and may echo it to stderr under the lock.
 * Readers take the same lock, and Entries and Tail return copies that a caller can go through
 * without it.
 */
#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace hexmoor::platform {

namespace {
std::vector<LogEntry>& entries() {
    static std::vector<LogEntry> e;
    return e;
}
std::mutex& mutex() {
    static std::mutex m;
    return m;
}
std::atomic<Log::Tap> g_tap{nullptr};
bool g_echoWarnings = true;
bool g_echoInfo = false;
constexpr size_t kMaxEntries = 100000;  // a runaway loop must not eat all memory
}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // Runs before the lock is taken, so a tap may read the log without deadlock; the new line is
    // not stored yet.
    if (Tap tap = g_tap.load()) tap(level, message);
    std::lock_guard lock(mutex());
    auto& e = entries();
    // At 100000 lines the oldest 10000 go in one batch, so the costly shift of the rest is not
    // paid on each write.
    if (e.size() >= kMaxEntries) e.erase(e.begin(), e.begin() + kMaxEntries / 10);
    e.push_back({level, std::string(message)});
    if ((level != LogLevel::Info && g_echoWarnings) || (level == LogLevel::Info && g_echoInfo)) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
    }
}

std::vector<LogEntry> Log::Entries() {
    std::lock_guard lock(mutex());
    return entries();
}
void Log::Clear() {
    std::lock_guard lock(mutex());
    entries().clear();
}

std::vector<std::string> Log::Tail(size_t count) {
    std::lock_guard lock(mutex());
    const auto& e = entries();
    std::vector<std::string> lines;
    // With 5 lines and a count of 3 this starts at index 2; a count above the size starts at 0
    // instead of wrapping round.
    for (size_t i = e.size() > count ? e.size() - count : 0; i < e.size(); ++i) lines.push_back(e[i].message);
    return lines;
}

void Log::SetTap(Tap tap) { g_tap.store(tap); }

void Log::SetEcho(bool warningsAndErrors, bool info) {
    g_echoWarnings = warningsAndErrors;
    g_echoInfo = info;
}

bool Log::Contains(std::string_view fragment, LogLevel level) {
    std::lock_guard lock(mutex());
    for (const auto& entry : entries())
        if (entry.level == level && entry.message.find(fragment) != std::string::npos) return true;
    return false;
}

size_t Log::Count(LogLevel level) {
    std::lock_guard lock(mutex());
    size_t n = 0;
    for (const auto& entry : entries()) n += entry.level == level;
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace hexmoor::platform
