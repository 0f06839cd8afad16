#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
