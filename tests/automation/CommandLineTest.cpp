/*
 * Checks command-line handling at two levels: Parse called in process on argument lists, and the
 * built executable run through the shell for its exit status.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "launch/CommandLine.h"

using hexmoor::launch::CommandLine;

TEST(CommandLine, ParsesOptionsAndRefusesBadUsage) {
    CommandLine c;
    std::string error;
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--seed", "42", "--data-dir", "/tmp/x", "--size", "800x600",
                                    "--script", "-", "--notch", "48", "--no-analytics", "--antialiasing", "fxaa"},
                                   c, error))
        << error;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(*c.seed, 42u);
    EXPECT_EQ(*c.dataDir, "/tmp/x");
    EXPECT_EQ(c.width, 800);
    EXPECT_EQ(c.height, 600);
    EXPECT_EQ(*c.script, "-");
    EXPECT_EQ(c.notch, 48);
    EXPECT_FALSE(c.analytics);
    EXPECT_FALSE(c.quitAtMenu);
    EXPECT_EQ(c.antiAliasing, hexmoor::platform::AntiAliasing::PostProcess);
    // Needs its own parse: the list below shows --quit-at-menu refused beside --headless or
    // --script, both used above.
    CommandLine timed;
    ASSERT_TRUE(CommandLine::Parse({"--quit-at-menu", "--data-dir", "/tmp/x"}, timed, error)) << error;
    EXPECT_TRUE(timed.quitAtMenu);

    // Some entries are well formed but still refused, such as 10x10 and a notch of 5000; FXAA
    // fails where fxaa passed, so case matters.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "-1"}, {"--seed", "ten"}, {"--size", "800"}, {"--size", "10x10"},
        {"--size", "800x600x1"}, {"--autoplay", "-5"}, {"--frobnicate"}, {"--script", "a", "--autoplay", "3"},
        {"--data-dir", ""}, {"--notch"}, {"--notch", "-3"}, {"--notch", "tall"}, {"--notch", "5000"},
        {"--antialiasing"}, {"--antialiasing", "ssaa"}, {"--antialiasing", "FXAA"},
        {"--quit-at-menu", "--headless"}, {"--quit-at-menu", "--script", "a"}, {"--quit-at-menu", "--smoke-test"},
    };
    for (const auto& args : bad) {
        CommandLine d;
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(CommandLine::Parse(args, d, why)) << args[0];
        EXPECT_FALSE(why.empty());
    }
}

TEST(CommandLine, ExecutableAnswersHelpAndBadUsage) {
    std::string bin = HEXMOOR_BINARY;
    EXPECT_EQ(std::system((bin + " --help > /dev/null").c_str()), 0);
    // system() returns a wait status, not the exit code, so a nonzero code has to be unpacked with
    // WEXITSTATUS.
    int status = std::system((bin + " --no-such-option 2> /dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
