/*
 * Checks a web address and passes it to an opener program in a child process. Open refuses what
 * IsWebAddress rejects, then either stores the address while recording is on or spawns the opener.
 * The recording flag and list are shared by the whole process and have no lock.
 */
#include "platform/system/UrlLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace hexmoor::platform {

namespace {
bool g_recording = false;
std::vector<std::string>& recorded() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

bool UrlLauncher::IsWebAddress(const std::string& url) {
    std::string scheme = url.substr(0, url.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool web = (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0 &&
                     url.size() > scheme.size() + 3;
    // A control character has no place in an address and could confuse the programs down the line.
    return web && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool UrlLauncher::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("UrlLauncher: not an http or https address, not opened: \"" + url + "\"");
        return false;
    }
    // Placed after the address check, so a recording run refuses the same addresses as a real one.
    if (g_recording) {
        recorded().push_back(url);
        return true;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // argv needs writable char pointers, hence the local copies.
    std::string program = opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("UrlLauncher: cannot start " + program + ": " + std::strerror(error));
        return false;
    }
    // The opener hands the address to the browser and ends; its exit is collected off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    // True means the opener was started; its exit status is not looked at.
    return true;
}

void UrlLauncher::SetRecording(bool on) {
    g_recording = on;
    recorded().clear();
}

const std::vector<std::string>& UrlLauncher::Recorded() { return recorded(); }

}  // namespace hexmoor::platform
