/*
 * Paints round icons from small distance formulas and offers them to the texture library by name.
 * Register passes one paint callback per table entry; when a callback runs, Paint samples that
 * entry's glyph at each pixel and turns the distance into soft coverage. Within the glyphs, min
 * joins shapes, max intersects them, and max with a negated distance cuts a hole. The callbacks
 * keep pointers into the static table, so it must not change after registration.
 */
#include "look/QuestIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::look {

using platform::PixelImage;
using platform::TextureLibrary;

namespace {

constexpr int kSize = 128;

// Eases from 0 at e0 to 1 at e1, with 0.5 halfway. The two limits must differ, or the division is
// by zero.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Coverage of a shape from its signed distance (negative inside), soft over a few texels.
float Inside(float distance) { return 1.0f - Smooth(-0.03f, 0.03f, distance); }
// Uses the larger of the two axis distances, which is exact beside a face but too small diagonally
// off a corner. That is enough here, as only values near zero affect the picture.
float Box(float x, float y, float cx, float cy, float hx, float hy) { return std::max(std::abs(x - cx) - hx, std::abs(y - cy) - hy); }
// Clamping t to the segment rounds the ends once a caller subtracts a half width. The end points
// must differ, since the squared length is the divisor.
float Line(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t);
}
float Waves(float x, float y, std::initializer_list<float> rows, float width) {
    float best = 1.0f;
    // Measures vertically rather than across the curve, so strokes look thinner where the wave is
    // steep.
    for (float row : rows) best = std::min(best, std::abs(y - row - 0.08f * std::sin(x * 8.0f)) - width);
    return best;
}

// Signed distance of a glyph at (x, y), both from -1 to 1 with y up.
using Glyph = std::function<float(float x, float y)>;

struct Icon {
    const char* name;
    uint32_t fill;
    Glyph glyph;
};

const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"quest_forest", 0x2f7d3a, [](float x, float y) {
             // A triangle with its tip at y 0.55, cut off at y -0.2, where it is about 0.58 wide
             // on each side.
             const float crown = std::max(y - 0.55f + std::abs(x) * 1.3f, -(y + 0.2f));
             return std::min(crown, Box(x, y, 0, -0.35f, 0.07f, 0.15f));
         }},
        {"quest_field", 0xb8901e, [](float x, float y) {
             // Three ears of wheat on their stalks.
             float d = 1.0f;
             for (float cx : {-0.3f, 0.0f, 0.3f}) {
                 d = std::min(d, Line(x, y, cx, -0.5f, cx, 0.1f) - 0.04f);
                 // Stretching x by 2.2 makes each ear a narrow ellipse, 0.09 wide and about 0.2
                 // high from its middle, which overlaps the top of the stalk.
                 d = std::min(d, std::hypot((x - cx) * 2.2f, y - 0.28f) / 2.2f - 0.09f);
             }
             return d;
         }},
        {"quest_city", 0xc4643f, [](float x, float y) {
             const float body = Box(x, y, 0, -0.2f, 0.34f, 0.26f);
             const float roof = std::max(y - 0.5f + std::abs(x) * 0.9f, -(y - 0.06f));
             // The door is cut out last, so it shows the disc colour through the joined walls and
             // roof.
             return std::max(std::min(body, roof), -Box(x, y, 0, -0.32f, 0.09f, 0.14f));
         }},
        {"quest_road", 0x8a6a3e, [](float x, float y) {
             const float bend = x + 0.12f * std::sin(y * 3.0f);
             const float road = std::abs(bend) - 0.22f;
             // Adding 2 keeps the fmod argument positive over the whole icon; a negative remainder
             // would break the even dash spacing below the middle.
             const bool dash = std::fmod(y + 2.0f, 0.34f) < 0.17f && std::abs(bend) < 0.04f;
             return std::max(dash ? 1.0f : road, std::hypot(x, y) - 0.72f);
         }},
        {"quest_river", 0x2f6fb8, [](float x, float y) { return std::max(Waves(x, y, {-0.25f, 0.05f, 0.35f}, 0.06f), std::abs(x) - 0.5f); }},
        {"quest_lake", 0x2a7fa0, [](float x, float y) {
             // An ellipse outline with half axes of about 0.76 and 0.5. The final factor 0.85
             // restores true distance along y, while the line comes out thicker at the left and
             // right ends.
             const float shore = std::abs(std::hypot(x / 1.3f, y / 0.85f) * 0.85f - 0.5f) - 0.06f;
             return std::min(shore, std::max(Waves(x, y, {0.0f}, 0.05f), std::abs(x) - 0.3f));
         }},
        {"quest_rails", 0x5d636d, [](float x, float y) {
             const bool sleeper = std::fmod(y + 2.0f, 0.26f) < 0.09f && std::abs(x) < 0.34f;
             return std::max(sleeper ? -1.0f : std::abs(std::abs(x) - 0.2f) - 0.04f, std::hypot(x, y) - 0.66f);
         }},
        {"quest_sawmill", 0x8b5a2b, [](float x, float y) {
             // A saw blade: a toothed disc with a hole.
             const float angle = std::atan2(y, x), d = std::hypot(x, y);
             // The radius ramps from 0.46 to 0.54 twelve times around and then drops back, which
             // gives slanted teeth. Adding 12 keeps the remainder positive for the negative half
             // of the angles.
             const float teeth = 0.46f + 0.08f * (std::fmod(angle * 12.0f / 6.2831853f + 12.0f, 1.0f));
             return std::max(d - teeth, 0.1f - d);
         }},
        {"quest_barn", 0xb03a2e, [](float x, float y) {
             const float body = Box(x, y, 0, -0.22f, 0.4f, 0.28f);
             const float roof = std::max(y - 0.48f + std::abs(x) * 0.6f, -(y - 0.04f));
             const float door = std::min(Line(x, y, -0.16f, -0.48f, 0.16f, -0.1f), Line(x, y, 0.16f, -0.48f, -0.16f, -0.1f)) - 0.035f;
             // Clipping the wide roof at 0.48 leaves short upright ends. The door's frame and
             // crossed braces are then cut from the walls as lines.
             return std::max(std::min(body, std::max(roof, std::abs(x) - 0.48f)), -std::min(door, std::abs(Box(x, y, 0, -0.29f, 0.17f, 0.2f)) - 0.035f));
         }},
        {"quest_watermill", 0x3b6e8f, [](float x, float y) {
             // A mill wheel: a rim, a hub and six paddles.
             const float d = std::hypot(x, y);
             float spokes = 1.0f;
             for (int i = 0; i < 6; ++i) {
                 // Steps of 60 degrees, turned slightly so that no paddle lies level; they reach
                 // 0.62, past the rim's outer edge at 0.54.
                 const float a = i * 1.0471976f + 0.2f;
                 spokes = std::min(spokes, Line(x, y, 0, 0, 0.62f * std::cos(a), 0.62f * std::sin(a)) - 0.045f);
             }
             return std::min({std::abs(d - 0.48f) - 0.06f, d - 0.12f, spokes});
         }},
    };
    return icons;
}

// A disc of `fill` with a light rim and the glyph in white.
PixelImage Paint(uint32_t fill, const Glyph& glyph) {
    const float fr = ((fill >> 16) & 255) / 255.0f, fg = ((fill >> 8) & 255) / 255.0f, fb = (fill & 255) / 255.0f;
    PixelImage img;
    img.width = img.height = kSize;
    img.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Samples pixel centres and flips y, so the first row is the top of the icon.
            const float x = (px + 0.5f) / kSize * 2 - 1, y = 1 - (py + 0.5f) / kSize * 2;
            const float d = std::hypot(x, y);
            const float disc = Inside(d - 0.94f);
            const float inner = Inside(d - 0.82f);
            // Dividing by 0.82 fits the glyph's unit circle to the coloured area, and multiplying
            // by inner keeps it off the rim.
            const float mark = inner * Inside(glyph(x / 0.82f, y / 0.82f));
            const float rim = 0.96f;
            float c[3] = {rim + (fr - rim) * inner, rim + (fg - rim) * inner, rim + (fb - rim) * inner};
            uint8_t* out = &img.pixels[(static_cast<size_t>(py) * kSize + px) * 4];
            for (int i = 0; i < 3; ++i) out[i] = static_cast<uint8_t>(std::clamp(c[i] + (1.0f - c[i]) * mark, 0.0f, 1.0f) * 255.0f + 0.5f);
            // Only alpha follows the disc edge. Pixels outside keep the rim colour, so filtering
            // does not draw a dark fringe around the icon.
            out[3] = static_cast<uint8_t>(std::clamp(disc, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return img;
}

}  // namespace

void QuestIcons::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const Icon& icon : Icons()) {
        const Icon* entry = &icon;
        // Captures the pointer by value; capturing the loop's local by reference would dangle once
        // the callback runs later.
        TextureLibrary::RegisterPicture(entry->name, [entry] { return Paint(entry->fill, entry->glyph); });
    }
}

}  // namespace hexmoor::look
