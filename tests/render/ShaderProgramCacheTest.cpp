#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/core/Transform.h"
#include "platform/files/CacheDirectory.h"
#include "platform/render/Font.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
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
        // What the window's start kept: its programs, and the glyphs its worker bakes into the same
        // directory (waited for, or the worker writes there while the directory is being removed).
        Font::FinishBakingAhead();
        std::filesystem::remove_all(dir_);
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

// Each linked program holds the driver's memory: the lit ones and the particles' are linked with the
// first world drawn, the lit ones in their shadowed form only while the shadow maps are there, also
// for a view whose sun casts none (the tile pictures' cameras), and the depth program only once a
// shadow is drawn.
TEST_F(ShaderProgramCacheTest, AViewLinksOnlyTheProgramsItDraws) {
    auto linked = [](const char* name) { return std::filesystem::exists(ShaderProgramCache::PathOf(name)); };
    Render();
    for (const char* name :
         {"mesh.vert+mesh.frag+SHADOWS", "merged.vert+merged.frag+SHADOWS", "particle.vert+particle.frag", "depth.vert+depth.frag"})
        EXPECT_FALSE(linked(name)) << name << " before any world is drawn";

    MakeCamera({0.0f, 3.0f, -3.0f}, {45, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->shadows = Light::Shadows::None;
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->submeshes.resize(1);
    MeshBuilder(*mesh).Box({0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, Vector4(1.0f));
    mesh->MarkChanged();
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("stone", Vector4(0.8f, 0.8f, 0.8f, 1.0f)));
    Render();
    EXPECT_TRUE(linked("mesh.vert+mesh.frag+SHADOWS"));
    // None is left for the middle of play: the pair together, the particles' with them.
    EXPECT_TRUE(linked("merged.vert+merged.frag+SHADOWS"));
    EXPECT_TRUE(linked("particle.vert+particle.frag"));
    EXPECT_FALSE(linked("depth.vert+depth.frag")) << "no shadow was drawn";

    sun->GetComponent<Light>()->shadows = Light::Shadows::Soft;
    Render();
    EXPECT_TRUE(linked("depth.vert+depth.frag"));
    EXPECT_FALSE(linked("mesh.vert+mesh.frag"));
    EXPECT_FALSE(linked("merged.vert+merged.frag"));
}
