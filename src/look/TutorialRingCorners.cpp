/*
 * Paints four quarter rings in white, one per frame corner, and registers each under the name
 * SpriteName gives it. Shape lives in the alpha channel alone.
 */
#include "look/TutorialRingCorners.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::look {

using platform::PixelImage;

namespace {

using Corner = TutorialRingCorners::Corner;

constexpr Corner kCorners[] = {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight};

// The ring's centre lies on the picture's corner that faces the frame's inside (v from the top).
PixelImage Paint(Corner corner) {
    constexpr int kSize = 64;
    // A left corner has its centre on the right edge, a top corner on the bottom edge; TopLeft
    // gives (1, 1).
    const float cu = corner == Corner::TopLeft || corner == Corner::BottomLeft ? 1.0f : 0.0f;
    const float cv = corner == Corner::TopLeft || corner == Corner::TopRight ? 1.0f : 0.0f;
    // The edge fades over one and a half pixels.
    constexpr float kSoft = 1.5f / kSize;
    PixelImage img;
    img.width = img.height = kSize;
    img.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            // Distance outside the band between the radii 1 - kLineShare and 1.
            const float d = std::abs(std::hypot(u - cu, v - cv) - (1.0f - TutorialRingCorners::kLineShare * 0.5f)) -
                            TutorialRingCorners::kLineShare * 0.5f;
            uint8_t* px = &img.pixels[(static_cast<size_t>(y) * kSize + x) * 4];
            px[0] = px[1] = px[2] = 255;
            // With a line share of 0.25 the band's middle is at radius 0.875, where d = -0.125 and
            // the pixel is opaque. At radius 1, d is 0 and alpha is half, or 128.
            px[3] = static_cast<uint8_t>(std::clamp(0.5f - d / kSoft, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return img;
}

}  // namespace

std::string TutorialRingCorners::SpriteName(Corner corner) {
    switch (corner) {
        case Corner::TopLeft: return "tutorialRingTopLeft";
        case Corner::TopRight: return "tutorialRingTopRight";
        case Corner::BottomLeft: return "tutorialRingBottomLeft";
        case Corner::BottomRight: return "tutorialRingBottomRight";
    }
    return "";
}

void TutorialRingCorners::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The corner is captured by value, because the loop variable is gone once the loop ends.
    for (Corner corner : kCorners)
        platform::TextureLibrary::RegisterPicture(SpriteName(corner), [corner] { return Paint(corner); });
}

}  // namespace hexmoor::look
