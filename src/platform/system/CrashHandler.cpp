/*
 * Writes a short report with the signal, the build and the last log lines when the process dies of
 * a fatal signal, then lets the signal take its earlier course. Install fills the path and header
 * buffers, copies in the recent log and taps the log, so RememberLine keeps a ring of lines
 * current while the program runs. The handler only reads those buffers and writes them out with
 * plain system calls. Uninstall removes the tap and puts the earlier handlers back.
 */
#include "platform/system/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

#include "platform/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define HEXMOOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXMOOR_SANITIZED 1
#endif
#endif

namespace hexmoor::platform {

namespace {

constexpr std::array<int, 5> kSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kLines = 12;
constexpr size_t kLineLength = 200;

// Everything the handler reads is a fixed buffer filled before the crash.
char g_path[4096];
char g_header[512];
size_t g_headerLength = 0;
char g_lines[kLines][kLineLength];
// Counts all lines remembered rather than wrapping; the slot is this count modulo kLines.
std::atomic<size_t> g_nextLine{0};
struct sigaction g_previous[kSignals.size()];
std::atomic<bool> g_installed{false};

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

// write may take only part of the text, so it goes on from where it stopped; an error or zero ends
// the attempt, as the handler has no way to report it.
void Put(int fd, const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}
void Put(int fd, const char* text) { Put(fd, text, strlen(text)); }

void PutNumber(int fd, int value) {
    char digits[16];
    size_t n = 0;
    // Negating as unsigned avoids overflow for the smallest int. The digits come out last first,
    // so 120 is stored as 0, 2, 1 and written backwards.
    unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do digits[n++] = static_cast<char>('0' + v % 10); while ((v /= 10) != 0 && n < sizeof digits);
    if (value < 0) Put(fd, "-");
    while (n > 0) Put(fd, &digits[--n], 1);
}

void OnFatalSignal(int sig) {
    const int fd = open(g_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "Hexmoor crash report\nsignal: ");
        PutNumber(fd, sig);
        Put(fd, " (");
        Put(fd, SignalName(sig));
        Put(fd, ")\n");
        Put(fd, g_header, g_headerLength);
        Put(fd, "last log lines:\n");
        const size_t next = g_nextLine.load();
        // After 14 lines this runs from 2 to 13, oldest first; with fewer than 12 it starts at 0.
        for (size_t i = next > kLines ? next - kLines : 0; i < next; ++i) {
            const char* line = g_lines[i % kLines];
            Put(fd, "  ");
            Put(fd, line, strnlen(line, kLineLength));
            Put(fd, "\n");
        }
        close(fd);
    }
    // The earlier handler (or the default action) gets the signal once this one returns.
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i] == sig) sigaction(sig, &g_previous[i], nullptr);
    // The signal is blocked while its own handler runs, so this one stays pending until the
    // return. It is raised even if the report could not be opened.
    raise(sig);
}

}  // namespace

bool CrashHandler::SanitizerBuild() {
#ifdef HEXMOOR_SANITIZED
    return true;
#else
    return false;
#endif
}

bool CrashHandler::Install(const std::string& reportPath, std::string_view build) {
    // AddressSanitizer brings its own crash reporting, which these handlers would displace.
    if (SanitizerBuild()) return false;
    // The buffer must also hold the terminating zero, so the longest path is 4095 bytes.
    if (reportPath.size() >= sizeof g_path) return false;
    // Formatted now: the handler may not allocate or format.
    std::memcpy(g_path, reportPath.c_str(), reportPath.size() + 1);
    std::string header = "build: " + std::string(build) + "\n";
    if (header.size() >= sizeof g_header) header.resize(sizeof g_header - 1);
    std::memcpy(g_header, header.data(), header.size());
    g_headerLength = header.size();
    // A repeated call renews the path and header but stops here. Registering again would save
    // OnFatalSignal as its own predecessor, and the raised signal would come back to it without
    // end.
    if (g_installed.exchange(true)) return true;

    for (const std::string& line : Log::Tail(kLines)) RememberLine(line);
    Log::SetTap([](LogLevel, std::string_view message) { RememberLine(message); });
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &g_previous[i]);
    return true;
}

// The exchange lets one call do the work; without an installation there are no saved handlers to
// put back.
void CrashHandler::Uninstall() {
    if (!g_installed.exchange(false)) return;
    Log::SetTap(nullptr);
    for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
}

bool CrashHandler::IsInstalled() { return g_installed.load(); }

void CrashHandler::RememberLine(std::string_view line) {
    // Two writers at once may take the same slot; the report then shows one of the two lines.
    char* slot = g_lines[g_nextLine.load() % kLines];
    const size_t n = line.size() < kLineLength - 1 ? line.size() : kLineLength - 1;
    std::memcpy(slot, line.data(), n);
    slot[n] = '\0';
    // Advanced only after the slot is written, so the handler does not count a line before its
    // text is there. A line of 250 bytes was cut to its first 199.
    g_nextLine.fetch_add(1);
}

}  // namespace hexmoor::platform
