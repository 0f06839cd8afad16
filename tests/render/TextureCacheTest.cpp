#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/gl/TextureCache.h"

using namespace hexmoor::platform;

namespace {
class TextureCacheTest : public hexmoor::testing::RenderFixture {
protected:
    static void Flat(const std::string& name, float red) {
        TextureLibrary::RegisterPattern(name, TextureLibrary::Kind::Surface, [red](float, float, float& r, float& g, float&) {
            r = red;
            g = 0.5f;
        });
    }
    // The red of a layer's texel at `level` (the array read back from the GPU).
    int LayerRed(int layer, int level) {
        const int size = TextureLibrary::kSurfaceSize >> level;
        GLint layers = 0;
        glBindTexture(GL_TEXTURE_2D_ARRAY, cache.surfaces());
        glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, level, GL_TEXTURE_DEPTH, &layers);
        std::vector<uint8_t> texels(static_cast<size_t>(size) * size * 4 * static_cast<size_t>(layers));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        return texels[static_cast<size_t>(layer) * size * size * 4];
    }
    void SetUp() override {
        RenderFixture::SetUp();
        if (!window.isOpen()) return;
        cache.Initialize();
    }
    void TearDown() override {
        if (window.isOpen()) cache.Release();
        RenderFixture::TearDown();
    }
    TextureCache cache;
};
}  // namespace

TEST_F(TextureCacheTest, RemakesOnlyWhatWasRegisteredAgain) {
    Flat("testCacheA", 1.0f);
    Flat("testCacheB", 0.0f);
    cache.Sync();
    const int a = cache.SurfaceLayer("testCacheA"), b = cache.SurfaceLayer("testCacheB");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(LayerRed(a, 0), 255);
    EXPECT_EQ(LayerRed(a, 8), 255);  // the levels are uploaded down to 1x1
    EXPECT_EQ(LayerRed(b, 0), 0);
    const GLuint circle = cache.Texture("circle"), array = cache.surfaces();
    ASSERT_NE(circle, 0u);

    // Surfaces painted again keep their layers and the array; untouched pictures keep their textures.
    Flat("testCacheA", 0.0f);
    Flat("testCacheB", 1.0f);
    cache.Sync();
    EXPECT_EQ(cache.SurfaceLayer("testCacheA"), a);
    EXPECT_EQ(cache.surfaces(), array);
    EXPECT_EQ(LayerRed(a, 0), 0);
    EXPECT_EQ(LayerRed(a, 8), 0);
    EXPECT_EQ(LayerRed(b, 0), 255);
    EXPECT_EQ(cache.Texture("circle"), circle);

    // New surfaces join the array; every surface keeps its layer and its picture.
    for (int i = 0; i < 12; ++i) Flat("testCacheMore" + std::to_string(i), i % 2 ? 1.0f : 0.0f);
    cache.Sync();
    std::set<int> used;
    for (const std::string& name : TextureLibrary::SurfaceNames()) {
        const int layer = cache.SurfaceLayer(name);
        ASSERT_GE(layer, 0) << name;
        EXPECT_TRUE(used.insert(layer).second) << name << " shares layer " << layer;
    }
    EXPECT_EQ(cache.SurfaceLayer("testCacheA"), a);
    EXPECT_EQ(cache.SurfaceLayer("testCacheB"), b);
    EXPECT_EQ(LayerRed(cache.SurfaceLayer("testCacheMore3"), 0), 255);
    EXPECT_EQ(LayerRed(cache.SurfaceLayer("testCacheMore4"), 0), 0);
    EXPECT_EQ(LayerRed(a, 0), 0);
    EXPECT_EQ(LayerRed(b, 0), 255);  // copied over, every level
    EXPECT_EQ(LayerRed(b, 8), 255);

    // A sprite registered again is made again.
    TextureLibrary::RegisterPicture("circle", [] {
        PixelImage p;
        p.width = p.height = 2;
        p.pixels.assign(16, 255);
        return p;
    });
    cache.Sync();
    const GLuint remade = cache.Texture("circle");
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, remade);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 2);
}

// A frame that draws no mesh brings its single textures up to date without making the surface array
// (nor waiting for its painting); the first mesh's sync makes it with every surface.
TEST_F(TextureCacheTest, TheSurfaceArrayWaitsForTheFirstMesh) {
    Flat("testLateA", 1.0f);
    cache.SyncTextures();
    EXPECT_EQ(cache.surfaces(), 0u);
    EXPECT_EQ(cache.SurfaceLayer("testLateA"), -1);
    cache.SyncSurfaces();
    ASSERT_NE(cache.surfaces(), 0u);
    const int layer = cache.SurfaceLayer("testLateA");
    ASSERT_GE(layer, 0);
    EXPECT_EQ(LayerRed(layer, 0), 255);
}
