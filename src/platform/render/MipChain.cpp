/*
 * Halves a picture again and again until both sides are 1, keeping every step: 5x3 is followed by
 * 2x1 and 1x1.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace hexmoor::platform {

std::vector<PixelImage> MipChain::Of(PixelImage base) {
    std::vector<PixelImage> levels;
    if (base.empty()) return levels;
    levels.push_back(std::move(base));
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(Half(levels.back()));
    return levels;
}

PixelImage MipChain::Half(const PixelImage& image) {
    PixelImage out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    auto at = [&](int x, int y) { return &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4]; };
    for (int y = 0; y < out.height; ++y) {
        // The clamp matters once a side is 1: both samples then fall on row 0 instead of reading
        // past the picture.
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            const uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
            uint8_t* px = &out.pixels[(static_cast<size_t>(y) * out.width + x) * 4];
            // Adding 2 rounds to the nearest: a sum of 6 gives 8 / 4 = 2, where plain division
            // would give 1.
            for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
        }
    }
    return out;
}

}  // namespace hexmoor::platform
