/*
 * Checks the named pictures of the texture library: built-in sprites, patterns and pictures
 * registered by name, and surfaces painted ahead of use. The tests register a generator, ask for
 * the picture by name and compare single texels with values worked out from the generator's
 * formula. Version and stamp are watched along the way, since they tell a user of the library that
 * a picture has changed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/render/TextureLibrary.h"

using namespace hexmoor::platform;

namespace {
// Rows follow one another with four bytes per texel. The pointer leads into the picture's own
// buffer, so it is good only while that picture lives unchanged.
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
    // The pattern gets u and v and writes its colour through the references. Here u splits the
    // picture into a full left half and an empty right half.
    TextureLibrary::RegisterPattern("testStripes", TextureLibrary::Kind::Surface, [](float u, float, float& r, float& g, float&) {
        r = u < 0.5f ? 1.0f : 0.0f;
        g = 0.25f;
    });
    EXPECT_GT(TextureLibrary::version(), before);
    EXPECT_TRUE(Has(TextureLibrary::SurfaceNames(), "testStripes"));
    PixelImage img = TextureLibrary::Generate("testStripes");
    ASSERT_EQ(img.width, TextureLibrary::kSurfaceSize);
    EXPECT_EQ(Texel(img, 10, 10)[0], 255);
    // Column 200 of 256 lies at u of about 0.78, past the 0.5 edge, while column 10 lies at about
    // 0.04.
    EXPECT_EQ(Texel(img, 200, 10)[0], 0);
    // 0.25 x 255 = 63.75, stored as 64.
    EXPECT_EQ(Texel(img, 10, 10)[1], 64);
    EXPECT_EQ(Texel(img, 10, 10)[2], 0);  // masks leave blue empty

    // Registering the name again replaces the picture.
    TextureLibrary::RegisterPicture("testStripes", [] {
        PixelImage p;
        p.width = p.height = 2;
        // 2 x 2 texels of 4 bytes make 16.
        p.pixels.assign(16, 7);
        return p;
    });
    EXPECT_EQ(TextureLibrary::Generate("testStripes").width, 2);
    EXPECT_FALSE(Has(TextureLibrary::SurfaceNames(), "testStripes"));
}

TEST(TextureLibrary, SurfacesPaintedAheadAreThePatternsOwnPicturesWithTheirLevels) {
    auto ramp = [](float shift) {
        // The shift is captured by value because the returned pattern outlives this call's
        // parameter.
        return [shift](float u, float v, float& r, float& g, float&) {
            r = u;
            g = v * shift;
        };
    };
    TextureLibrary::RegisterPattern("testAhead", TextureLibrary::Kind::Surface, ramp(1.0f));
    const PixelImage painted = TextureLibrary::Generate("testAhead");
    const uint64_t first = TextureLibrary::stamp("testAhead");
    EXPECT_GT(first, 0u);
    // 0 stands for an unknown name, so a registered picture must have a stamp above it.
    EXPECT_EQ(TextureLibrary::stamp("no such picture"), 0u);

    TextureLibrary::PaintSurfacesAhead();
    const std::vector<PixelImage> levels = TextureLibrary::GenerateMipmapped("testAhead");
    ASSERT_EQ(levels.size(), 9u);  // 256 down to 1
    // The full-size level must equal, byte for byte, the picture generated before painting ahead
    // began.
    EXPECT_EQ(levels[0].pixels, painted.pixels);
    EXPECT_EQ(levels[8].width, 1);
    // Handed over once, then painted again on demand: never lost.
    EXPECT_EQ(TextureLibrary::Generate("testAhead").pixels, painted.pixels);

    // Registered again while painting ahead: the new pattern's picture, under a new stamp.
    TextureLibrary::RegisterPattern("testAhead", TextureLibrary::Kind::Surface, ramp(0.5f));
    EXPECT_GT(TextureLibrary::stamp("testAhead"), first);
    const PixelImage again = TextureLibrary::Generate("testAhead");
    // Row 255 is where v is close to 1, so halving the ramp takes green from 255 to 127. The
    // picture fetched earlier keeps its own bytes.
    EXPECT_EQ(Texel(again, 0, 255)[1], 127);
    EXPECT_EQ(Texel(painted, 0, 255)[1], 255);
    EXPECT_TRUE(TextureLibrary::GenerateMipmapped("no such picture").empty());
}
