#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The bot lays its tiles through the real placement controller and reports its figures.
TEST(AutoPlay, LaysEveryTileAndReportsItsFigures) {
    const std::string cmd = std::string("'") + HEXMOOR_BINARY + "' --headless --seed 11 --autoplay 60 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("tiles laid: 60 of 60"), std::string::npos) << out;
    EXPECT_NE(out.find("refused drops: 0"), std::string::npos) << out;
    for (const char* line : {"score: ", "quests completed: ", "quests failed: ", "time per placement: "})
        EXPECT_NE(out.find(line), std::string::npos) << line << " missing in: " << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}

// The bot plays long enough for the game to save while playing, and writes none of it where the
// player's own data lives.
TEST(AutoPlay, LeavesThePlayersDataDirectoryAlone) {
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("hexmoor-autoplay-home-" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string cmd = "env -u HEXMOOR_DATA_DIR XDG_DATA_HOME='" + home.string() + "' '" + HEXMOOR_BINARY +
                            "' --headless --seed 11 --autoplay 300 > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> written;
    for (const auto& entry : fs::recursive_directory_iterator(home)) written.push_back(entry.path().string());
    EXPECT_TRUE(written.empty()) << written.front();
    fs::remove_all(home);
}
