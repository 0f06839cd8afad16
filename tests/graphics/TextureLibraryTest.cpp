#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/TextureLibrary.h"

using namespace hexmoor::platform;

namespace {
const uint8_t* Texel(const PixelImage& img, int x, int y) { return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4]; }
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

TEST(TextureLibrary, EngineSpritesAreWhiteShapesWithAlpha) {
    PixelImage circle = TextureLibrary::Generate("circle");
    ASSERT_EQ(circle.width, TextureLibrary::kSpriteSize);
    ASSERT_EQ(circle.height, TextureLibrary::kSpriteSize);
    const uint8_t* centre = Texel(circle, 64, 64);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 255);
    EXPECT_EQ(centre[3], 255);
    EXPECT_EQ(Texel(circle, 0, 0)[3], 0);
    EXPECT_FALSE(Has(TextureLibrary::SurfaceNames(), "circle"));
    EXPECT_TRUE(TextureLibrary::Generate("no such picture").empty());
    EXPECT_FALSE(TextureLibrary::Exists("no such picture"));
}

TEST(TextureLibrary, RegisteredSurfacesAreMasksInTheSurfaceArrayAndBumpTheVersion) {
    const uint64_t before = TextureLibrary::version();
    TextureLibrary::RegisterPattern("testStripes", TextureLibrary::Kind::Surface, [](float u, float, float& r, float& g, float&) {
        r = u < 0.5f ? 1.0f : 0.0f;
        g = 0.25f;
    });
    EXPECT_GT(TextureLibrary::version(), before);
    EXPECT_TRUE(Has(TextureLibrary::SurfaceNames(), "testStripes"));
    PixelImage img = TextureLibrary::Generate("testStripes");
    ASSERT_EQ(img.width, TextureLibrary::kSurfaceSize);
    EXPECT_EQ(Texel(img, 10, 10)[0], 255);
    EXPECT_EQ(Texel(img, 200, 10)[0], 0);
    EXPECT_EQ(Texel(img, 10, 10)[1], 64);
    EXPECT_EQ(Texel(img, 10, 10)[2], 0);  // masks leave blue empty

    // Registering the name again replaces the picture.
    TextureLibrary::RegisterPicture("testStripes", [] {
        PixelImage p;
        p.width = p.height = 2;
        p.pixels.assign(16, 7);
        return p;
    });
    EXPECT_EQ(TextureLibrary::Generate("testStripes").width, 2);
    EXPECT_FALSE(Has(TextureLibrary::SurfaceNames(), "testStripes"));
}
