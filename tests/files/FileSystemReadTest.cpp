/*
 * Runs FileSystem::ReadAll over a table of files, links, directories and special files, all under
 * one name and with a limit of 16 bytes. Each case builds its target in its own TempDir, reads it,
 * and checks the result, the error text and the output buffer. A refused read must leave the
 * buffer as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/files/FileSystem.h"
#include "prefs/TempDir.h"

using hexmoor::platform::FileSystem;

namespace {

// Each case makes `target` into something, then reads it with a limit of 16 bytes.
struct ReadCase {
    const char* name;
    // An ASSERT in here returns from the lambda alone, so the read below still runs.
    std::function<void(const std::string& target)> make;
    bool ok;
    const char* reason;  // a part of the error
};

TEST(FileSystemReadTest, OnlyRegularFilesWithinTheLimitAreRead) {
    const std::vector<ReadCase> cases{
        {"a regular file", [](const std::string& t) { TempDir::Write(t, "saved bytes"); }, true, ""},
        {"an empty file", [](const std::string& t) { TempDir::Write(t, ""); }, true, ""},
        {"a file at the limit", [](const std::string& t) { TempDir::Write(t, std::string(16, 'x')); }, true, ""},
        {"a file over the limit", [](const std::string& t) { TempDir::Write(t, std::string(17, 'x')); }, false,
         "larger than 16 bytes"},
        // Opening a FIFO without a writer would block for ever.
        {"a FIFO", [](const std::string& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, false, "not a regular file"},
        // Reading /dev/zero never ends.
        {"a link to /dev/zero", [](const std::string& t) { std::filesystem::create_symlink("/dev/zero", t); }, false,
         "not a regular file"},
        {"a link to a regular file",
         [](const std::string& t) {
             // The link itself takes the target name, so the reader must judge the file it leads
             // to.
             TempDir::Write(t + ".real", "linked");
             std::filesystem::create_symlink(t + ".real", t);
         },
         true, ""},
        {"a directory", [](const std::string& t) { std::filesystem::create_directory(t); }, false, "directory"},
        {"nothing", [](const std::string&) {}, false, "No such file"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string target = dir / "gameData.dat";
        c.make(target);
        // The marker text shows whether a failed read wrote to the buffer.
        std::string bytes = "untouched", error;
        EXPECT_EQ(FileSystem::ReadAll(target, bytes, error, 16), c.ok) << c.name << ": " << error;
        // Successful cases have an empty reason, which find() locates at 0 in any string.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        if (c.ok) EXPECT_EQ(bytes, TempDir::Read(target)) << c.name;
        else EXPECT_EQ(bytes, "untouched") << c.name;
    }
}

}  // namespace
