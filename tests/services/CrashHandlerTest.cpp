/*
 * Proves in a forked child that a fatal signal leaves a crash report behind and still ends the
 * process by that signal. The child installs the handler, fills the log and dies; the parent waits
 * for it, checks how it ended and then reads the report file. The same test runs once for each
 * signal in the list at the end.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/system/CrashHandler.h"
#include "services/ServicesDataDir.h"

namespace {

using namespace hexmoor::platform;

// A file that cannot be opened gives an empty string, so a missing report shows up as failed
// searches.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A child process installs the handler, logs, and dies of `sig`: the report must be there, and
// the child must still end by that signal.
struct Case {
    int sig;
    const char* name;
};

class CrashHandlerTest : public ::testing::TestWithParam<Case> {};

TEST_P(CrashHandlerTest, AFatalSignalLeavesAReportAndStillEndsTheProcess) {
    if (CrashHandler::SanitizerBuild()) GTEST_SKIP() << "sanitizer builds keep their own crash handlers";
    hexmoor::test::ServicesDataDir dir("crash");
    const std::string report = dir.path() + "/crash-report.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetEcho(false, false);
        Log::Info("before the handler");
        // The child leaves through _exit, so it never returns into the test runner it inherited
        // from the parent. Code 3 means that the handler could not be installed.
        if (!CrashHandler::Install(report, "hexmoor test (build 7)")) _exit(3);
        for (int i = 0; i < 20; ++i) Log::Info("line " + std::to_string(i));
        Log::Error(std::string(400, 'x'));  // longer than a kept line
        // A real write to address zero tests an actual memory fault; volatile keeps the compiler
        // from dropping it. The other signals are raised directly.
        if (GetParam().sig == SIGSEGV) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
        raise(GetParam().sig);
        // Reached only if the signal did not end the child.
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The message prints the raw wait status, in which an exit code sits in the higher byte on
    // Linux: code 3 appears as 768 and code 4 as 1024.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().sig);

    const std::string text = ReadFile(report);
    EXPECT_NE(text.find("signal: " + std::to_string(GetParam().sig) + " (" + GetParam().name + ")"), std::string::npos)
        << text;
    EXPECT_NE(text.find("build: hexmoor test (build 7)"), std::string::npos);
    EXPECT_NE(text.find("line 19"), std::string::npos);
    EXPECT_EQ(text.find("line 5\n"), std::string::npos) << "only the last lines are kept";
    EXPECT_EQ(text.find("before the handler"), std::string::npos);
    EXPECT_LT(text.size(), 4000u);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerTest,
                         ::testing::Values(Case{SIGSEGV, "SIGSEGV"}, Case{SIGABRT, "SIGABRT"}, Case{SIGFPE, "SIGFPE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
