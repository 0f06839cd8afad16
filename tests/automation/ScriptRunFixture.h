#pragma once
// Runs the game executable headless on a scenario script with a data directory of its own, the way a
// player's runs follow one another: every Play of one test shares that directory.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace scripttest {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

class ScriptRunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("hexmoor-script-" + std::to_string(::getpid()) + "-" +
                                           info->test_suite_name() + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Play(const std::string& script, const std::string& extra = "") {
        std::ofstream(dir / "s.txt") << script;
        const std::string cmd = std::string("'") + HEXMOOR_BINARY + "' --headless --seed 7 --data-dir '" +
                                (dir / "data").string() + "' " + extra + " --script '" + (dir / "s.txt").string() +
                                "' > '" + (dir / "out.txt").string() + "' 2> '" + (dir / "err.txt").string() + "'";
        RunResult r;
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Read(dir / "out.txt");
        r.err = Read(dir / "err.txt");
        return r;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

}  // namespace scripttest
