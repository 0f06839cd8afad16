/*
 * Starts the game binary headless through the shell and judges it by its exit code and the files
 * it leaves: where the store is created, and that a damaged store is set aside under another name
 * while the game still ends normally.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "prefs/TempDir.h"

namespace {

int RunGame(const std::string& arguments) {
    std::string command = std::string(HEXMOOR_BINARY) + " --headless --script /dev/null " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataDirCommandLine, GameKeepsItsStoreInTheGivenDirectoryAndSurvivesADamagedOne) {
    TempDir dir;
    const std::string data = dir / "player data";
    // The single quotes keep the space in the directory name inside one shell argument.
    ASSERT_EQ(RunGame("--data-dir '" + data + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));

    TempDir::Write(data + "/prefs.sqlite3", "scribbled over by something else");
    ASSERT_EQ(RunGame("--data-dir '" + data + "'"), 0);
    EXPECT_EQ(TempDir::Read(data + "/prefs.sqlite3.corrupt"), "scribbled over by something else");
    EXPECT_TRUE(std::filesystem::exists(data + "/prefs.sqlite3"));
}

}  // namespace
