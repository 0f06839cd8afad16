/*
 * Paints a pointing hand into a 128 by 128 RGBA image and registers it as a named picture. Hand
 * joins capsules and rounded boxes into one signed distance, and Paint turns that distance into
 * colour and coverage for each pixel.
 */
#include "look/TutorialHandPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::look {

using platform::PixelImage;
using platform::TextureLibrary;

namespace {

// Signed distances (negative inside) in picture units, v from the top.
float Capsule(float u, float v, float x0, float y0, float x1, float y1, float r) {
    const float dx = x1 - x0, dy = y1 - y0;
    // Projects the point onto the segment and clamps to its ends, which makes the caps round. The
    // two ends must differ, or this divides by zero.
    const float t = std::clamp(((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(u - (x0 + t * dx), v - (y0 + t * dy)) - r;
}
float RoundBox(float u, float v, float cx, float cy, float hx, float hy, float r) {
    // hx and hy are half sizes including the rounding, so the palm spans u from 0.33 to 0.73.
    const float qx = std::abs(u - cx) - hx + r, qy = std::abs(v - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Hand(float u, float v) {
    // The smallest distance wins, which merges the shapes so that no outline appears where they
    // overlap.
    float d = Capsule(u, v, 0.40f, 0.11f, 0.40f, 0.52f, 0.075f);              // index finger
    d = std::min(d, RoundBox(u, v, 0.53f, 0.68f, 0.20f, 0.17f, 0.09f));       // palm
    d = std::min(d, Capsule(u, v, 0.555f, 0.46f, 0.555f, 0.56f, 0.07f));      // folded fingers
    d = std::min(d, Capsule(u, v, 0.665f, 0.49f, 0.665f, 0.58f, 0.065f));
    d = std::min(d, Capsule(u, v, 0.755f, 0.54f, 0.755f, 0.62f, 0.055f));
    d = std::min(d, Capsule(u, v, 0.34f, 0.72f, 0.20f, 0.56f, 0.065f));       // thumb
    return std::min(d, RoundBox(u, v, 0.56f, 0.93f, 0.16f, 0.07f, 0.02f));    // cuff
}
// Clamps first, since a value outside the range would not fit the byte; the added 0.5 rounds to
// nearest.
uint8_t Byte(float x) { return static_cast<uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); }

PixelImage Paint() {
    constexpr int kSize = 128;
    constexpr float kOutline = 0.022f, kSoft = 0.008f;
    PixelImage img;
    img.width = img.height = kSize;
    img.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = (x + 0.5f) / kSize, v = (y + 0.5f) / kSize;
            const float d = Hand(u, v);
            // Glove white inside, a dark outline round it, a soft edge outside.
            const float inner = std::clamp((-d) / kSoft + 0.5f, 0.0f, 1.0f);
            // Opaque up to d = 0.018, half covered at 0.022 and gone from 0.026 on.
            const float alpha = std::clamp((kOutline - d) / kSoft + 0.5f, 0.0f, 1.0f);
            const float shade = 0.9f + 0.1f * (1.0f - v);  // lighter towards the finger tip
            const float r = 0.14f + (shade - 0.14f) * inner, g = 0.12f + (shade * 0.98f - 0.12f) * inner,
                        b = 0.11f + (shade * 0.94f - 0.11f) * inner;
            uint8_t* px = &img.pixels[(static_cast<size_t>(y) * kSize + x) * 4];
            px[0] = Byte(r);
            px[1] = Byte(g);
            px[2] = Byte(b);
            px[3] = Byte(alpha);
        }
    return img;
}

}  // namespace

void TutorialHandPicture::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Paint is passed as a function, not as a finished image.
    TextureLibrary::RegisterPicture("tutorialHand", Paint);
}

}  // namespace hexmoor::look
