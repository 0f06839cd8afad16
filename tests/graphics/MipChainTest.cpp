/*
 * Checks how a picture is reduced to a chain of mip levels, first by the sizes of the levels and
 * then by the value of averaged texels. Both tests start from a picture filled with one byte
 * value, so a wrong size, buffer length or rounding step shows up directly.
 */
#include <gtest/gtest.h>

#include "platform/render/MipChain.h"

using hexmoor::platform::MipChain;
using hexmoor::platform::PixelImage;

namespace {
PixelImage Filled(int w, int h, uint8_t value) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 4, value);
    return img;
}
}  // namespace

TEST(MipChain, LevelsHalveEachSideDownToOnePixel) {
    const struct {
        int w, h;
        // Expected sizes from the full picture down. An odd side is halved downwards, as 5 goes to
        // 2 and 3 to 1, and a side that reached 1 stays there while the other shrinks.
        std::vector<std::pair<int, int>> sizes;
    } cases[] = {
        {4, 4, {{4, 4}, {2, 2}, {1, 1}}},
        {8, 2, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {3, 5, {{3, 5}, {1, 2}, {1, 1}}},
        {1, 1, {{1, 1}}},
    };
    for (const auto& c : cases) {
        const auto levels = MipChain::Of(Filled(c.w, c.h, 9));
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i;
            EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.w << "x" << c.h << " level " << i;
            EXPECT_EQ(levels[i].pixels.size(), static_cast<size_t>(levels[i].width) * levels[i].height * 4);
            EXPECT_EQ(levels[i].pixels.back(), 9);  // a flat picture stays flat
        }
    }
    EXPECT_TRUE(MipChain::Of(PixelImage{}).empty());
}

TEST(MipChain, EachTexelIsTheRoundedAverageOfItsFourSources) {
    // Channel k of the four source texels of the one half texel: k, k + 1, k + 2, k + 4 (red 0, 1, 2, 4).
    PixelImage img = Filled(2, 2, 0);
    const uint8_t add[4] = {0, 1, 2, 4};
    // Channel 1, for example, gets 10, 11, 12 and 14: a sum of 47 and a mean of 11.75, so 12 is
    // expected.
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 4; ++k) img.pixels[static_cast<size_t>(t) * 4 + k] = static_cast<uint8_t>(k * 10 + add[t]);
    const PixelImage half = MipChain::Half(img);
    ASSERT_EQ(half.width, 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(half.pixels[k], k * 10 + 2) << k;  // 7 / 4 = 1.75 rounds to 2
    // Rounding is to nearest, not down: 255, 255, 255, 254 stays 255.
    PixelImage bright = Filled(2, 2, 255);
    // The red sum is now 1019, and 1019 / 4 = 254.75, which cutting off the fraction would turn
    // into 254.
    bright.pixels[0] = 254;
    EXPECT_EQ(MipChain::Half(bright).pixels[0], 255);
}
