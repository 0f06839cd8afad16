#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/files/CacheDirectory.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShaderProgramCache.h"

using namespace hexmoor::platform;

namespace {
class ShaderProgramCacheTest : public hexmoor::testing::RenderFixture {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("hexmoor-program-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        CacheDirectory::SetOverride(dir_.string());
        RenderFixture::SetUp();
        if (window.isOpen() && !ShaderProgramCache::Available()) GTEST_SKIP() << "the driver keeps no program binaries";
        std::filesystem::remove_all(dir_);  // what the renderer's start kept
        Log::Clear();
    }
    void TearDown() override {
        RenderFixture::TearDown();
        CacheDirectory::SetOverride("");
        std::filesystem::remove_all(dir_);
    }
    // Builds the sky program afresh; whether it came from the cache.
    static bool BuildSky() {
        ShaderProgram program;
        EXPECT_TRUE(program.Build("sky.vert", "sky.frag"));
        const bool cached = program.fromCache();
        program.Release();
        return cached;
    }
    static std::string File() { return ShaderProgramCache::PathOf("sky.vert+sky.frag"); }
    static std::string Read() {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Write(const std::string& bytes) { std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes; }
    std::filesystem::path dir_;
};
}  // namespace

TEST_F(ShaderProgramCacheTest, ALinkedProgramIsKeptAndTakenBackNextTime) {
    EXPECT_FALSE(BuildSky());
    ASSERT_TRUE(std::filesystem::exists(File()));
    EXPECT_TRUE(BuildSky());
    EXPECT_FALSE(Log::Contains("cached program", LogLevel::Warning));
}

// Whatever lies in the file, the program is built, the reason logged, and a good file written back.
TEST_F(ShaderProgramCacheTest, ADamagedStaleOrForeignFileIsCompiledOverSafely) {
    ASSERT_FALSE(BuildSky());
    const std::string good = Read();
    ASSERT_GT(good.size(), 32u);
    std::string flipped = good;
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
    std::string stale = good;
    stale[8] = static_cast<char>(stale[8] ^ 1);  // the key: other shaders or another driver
    // Damaged with its checksum made to match: the driver itself has to refuse it.
    std::string forged = flipped;
    uint64_t sum = 14695981039346656037ull;
    for (size_t i = 32; i < forged.size(); ++i) sum = (sum ^ static_cast<unsigned char>(forged[i])) * 1099511628211ull;
    std::memcpy(forged.data() + 24, &sum, sizeof sum);
    const struct {
        const char* what;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"empty", "", "is not one"},
        {"another kind of file", std::string(64, 'x'), "is not one"},
        {"cut short", good.substr(0, good.size() - 7), "cut short"},
        {"a flipped byte", flipped, "is damaged"},
        {"stale", stale, "other shaders"},
        {"refused by the driver", forged, "refused by the driver"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        Write(c.bytes);
        EXPECT_FALSE(BuildSky()) << c.what;
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Info) || Log::Contains(c.logged, LogLevel::Warning)) << c.what;
        EXPECT_TRUE(BuildSky()) << c.what << ": a good file is written back";
    }
}
