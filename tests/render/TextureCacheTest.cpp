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
        const auto layers = static_cast<size_t>(TextureLibrary::SurfaceNames().size());
        std::vector<uint8_t> texels(static_cast<size_t>(size) * size * 4 * layers);
        glBindTexture(GL_TEXTURE_2D_ARRAY, cache.surfaces());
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

    // A surface painted again keeps its layer and its array; untouched pictures keep their textures.
    Flat("testCacheA", 0.0f);
    cache.Sync();
    EXPECT_EQ(cache.SurfaceLayer("testCacheA"), a);
    EXPECT_EQ(cache.surfaces(), array);
    EXPECT_EQ(LayerRed(a, 0), 0);
    EXPECT_EQ(LayerRed(a, 8), 0);
    EXPECT_EQ(cache.Texture("circle"), circle);

    // A new surface makes the array again, every layer in it.
    Flat("testCacheC", 1.0f);
    cache.Sync();
    ASSERT_GE(cache.SurfaceLayer("testCacheC"), 0);
    EXPECT_EQ(LayerRed(cache.SurfaceLayer("testCacheC"), 0), 255);
    EXPECT_EQ(LayerRed(cache.SurfaceLayer("testCacheB"), 0), 0);
    EXPECT_EQ(LayerRed(cache.SurfaceLayer("testCacheA"), 0), 0);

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
