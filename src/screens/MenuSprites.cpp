/*
 * Paints badge pictures pixel by pixel from distance formulas. A Glyph gives the coverage of a
 * white shape at a point, Badge lays it over a shaded disc and fills an RGBA image, and Register
 * gives the texture library one painter per picture name. Register itself paints nothing: Badge
 * runs when a painter is called. The shapes share one convention, that a distance is negative
 * inside and positive outside, so min joins two shapes and max keeps their overlap.
 */
#include "screens/MenuSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::screens {

using platform::PixelImage;
using platform::TextureLibrary;

namespace {

constexpr int kSize = 128;

struct Rgb {
    float r, g, b;
};

// Splits 0xRRGGBB into channels from 0 to 1: 0xf3b63a gives 243/255, 182/255 and 58/255, about
// 0.95, 0.71 and 0.23.
Rgb Hex(uint32_t c) { return {((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; }

// A smooth step from 0 at e0 to 1 at e1, with 0.5 halfway. The two edges must differ, since their
// difference is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance from (x, y) to the line from a to b. Clamping t keeps the nearest point between the
// ends, which gives strokes round caps. The ends must not coincide, as the squared length is the
// divisor.
float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t);
}

// Coverage (0..1) of a white glyph at (x, y), both from -1 to 1 with y up.
using Glyph = std::function<float(float x, float y)>;

// Turns a signed distance into coverage: 1 at -soft and deeper, 0.5 on the edge, 0 from +soft
// outwards.
float Inside(float distance, float soft = 0.04f) { return 1.0f - Smooth(-soft, soft, distance); }

const Glyph kNone = [](float, float) { return 0.0f; };
const Glyph kCheck = [](float x, float y) {
    // Two strokes that meet at (-0.12, -0.30); taking 0.11 off the distance gives them that half
    // width.
    return Inside(std::min(Segment(x, y, -0.42f, 0.02f, -0.12f, -0.30f), Segment(x, y, -0.12f, -0.30f, 0.45f, 0.35f)) - 0.11f);
};
const Glyph kStar = [](float x, float y) {
    const float angle = std::atan2(y, x), d = std::hypot(x, y);
    // The edge radius swings between 0.26 and 0.56. The cosine peaks five times a turn, with one
    // peak straight up because of the quarter turn taken off, and the cube narrows the points.
    const float edge = 0.26f + 0.30f * std::pow(0.5f + 0.5f * std::cos(5.0f * (angle - 1.5707963f)), 3.0f);
    return Inside(d - edge);
};
const Glyph kHouse = [](float x, float y) {
    const float body = std::max(std::abs(x) - 0.34f, std::abs(y + 0.2f) - 0.26f);
    // A triangle with its tip at y = 0.5 and its base at y = 0.06, where it meets the top of the
    // body.
    const float roof = std::max(y - 0.5f + std::abs(x) * 0.9f, -(y - 0.06f));
    const float door = std::max(std::abs(x) - 0.09f, std::abs(y + 0.32f) - 0.14f);
    return std::clamp(Inside(std::min(body, roof)) - Inside(door), 0.0f, 1.0f);
};
const Glyph kTree = [](float x, float y) {
    const float crown = std::max(y - 0.55f + std::abs(x) * 1.3f, -(y + 0.2f));
    const float trunk = std::max(std::abs(x) - 0.07f, std::abs(y + 0.35f) - 0.15f);
    return Inside(std::min(crown, trunk));
};
const Glyph kRoad = [](float x, float y) {
    const float road = std::abs(x + 0.12f * std::sin(y * 3.0f)) - 0.2f;
    // Adding 2 keeps the fmod argument positive over the badge; a negative one would give a
    // negative remainder and so pass the test everywhere. Dashes take half of each 0.34 step.
    const bool dash = std::fmod(y + 2.0f, 0.34f) < 0.17f && std::abs(x + 0.12f * std::sin(y * 3.0f)) < 0.035f;
    return std::hypot(x, y) < 0.72f ? Inside(road) * (dash ? 0.35f : 1.0f) : 0.0f;
};
const Glyph kWave = [](float x, float y) {
    float best = 1.0f;
    for (float row : {-0.28f, 0.0f, 0.28f}) best = std::min(best, std::abs(y - row - 0.09f * std::sin(x * 7.0f)) - 0.06f);
    return std::abs(x) < 0.5f ? Inside(best) : 0.0f;
};
const Glyph kRails = [](float x, float y) {
    if (std::hypot(x, y) > 0.66f) return 0.0f;
    // The inner abs mirrors one rail at 0.2 to both sides; the outer one measures the distance
    // from its centre line, less a half width of 0.04.
    const float rails = std::abs(std::abs(x) - 0.2f) - 0.04f;
    const bool sleeper = std::fmod(y + 2.0f, 0.26f) < 0.09f && std::abs(x) < 0.34f;
    return sleeper ? 1.0f : Inside(rails);
};
const Glyph kMark = [](float x, float y) {
    return Inside(std::min(Segment(x, y, 0.0f, 0.42f, 0.0f, -0.08f) - 0.1f, std::hypot(x, y + 0.36f) - 0.11f));
};

// A round badge: a rim around a filled disc, a soft highlight, and a glyph in `glyphColor`.
const Glyph kLock = [](float x, float y) {
    const float body = std::max(std::abs(x) - 0.36f, std::abs(y + 0.16f) - 0.28f);
    const float shackle = std::abs(std::hypot(x, (y - 0.14f) * 1.1f) - 0.24f) - 0.075f;
    const float hole = std::hypot(x, y + 0.12f) - 0.07f;
    // The shackle ring counts only above y = 0.1; below that, 1.0 stands for far outside, so min
    // leaves the body alone.
    return std::clamp(Inside(std::min(body, y > 0.1f ? shackle : 1.0f)) - Inside(hole), 0.0f, 1.0f);
};

// Paints in layers: the rim colour blends into the fill, light is added, the glyph goes on top,
// and the glow fills in where the disc fades. The alpha argument scales the disc but not the halo.
PixelImage Badge(Rgb fill, Rgb rim, const Glyph& glyph, Rgb glyphColor, float alpha = 1.0f, bool glow = false) {
    PixelImage img;
    img.width = img.height = kSize;
    img.pixels.resize(static_cast<size_t>(kSize) * kSize * 4);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            // Samples pixel centres: column 0 gives x of about -0.996. Image rows run downwards
            // while y points up, hence the subtraction from 1.
            const float x = (px + 0.5f) / kSize * 2 - 1, y = 1 - (py + 0.5f) / kSize * 2;
            const float d = std::hypot(x, y);
            // A glowing badge has a smaller disc, leaving the ring from 0.80 to 1.0 for its halo.
            const float outer = glow ? 0.80f : 0.94f;
            const float disc = Inside(d - outer, 0.02f);
            const float inner = Inside(d - (outer - 0.12f), 0.02f);
            Rgb c{rim.r + (fill.r - rim.r) * inner, rim.g + (fill.g - rim.g) * inner, rim.b + (fill.b - rim.b) * inner};
            // Light from the top left.
            const float light = 1.0f + 0.18f * inner * std::clamp(0.6f - std::hypot(x + 0.35f, y - 0.4f), 0.0f, 1.0f);
            c = {c.r * light, c.g * light, c.b * light};
            // Scales the glyph so that its -1 to 1 range spans the inner disc, of radius 0.82 or,
            // with a glow, 0.68. The factor inner keeps it off the rim.
            const float g = inner * glyph(x / (outer - 0.12f), y / (outer - 0.12f));
            c = {c.r + (glyphColor.r - c.r) * g, c.g + (glyphColor.g - c.g) * g, c.b + (glyphColor.b - c.b) * g};
            float a = disc * alpha;
            if (glow) {
                // The halo is strongest at radius 0.9, with 0.75, and gone at 0.8 and 1.0: at 0.85
                // it is 0.5 * 0.75 = 0.375.
                const float halo = std::max(0.0f, 1.0f - std::abs(d - 0.9f) / 0.1f) * 0.75f;
                if (disc < 1.0f) {
                    const Rgb h = Hex(0xfff1b8);
                    const float blend = 1.0f - disc;
                    c = {c.r * disc + h.r * blend, c.g * disc + h.g * blend, c.b * disc + h.b * blend};
                    a = std::max(a, halo);
                }
            }
            uint8_t* out = &img.pixels[(static_cast<size_t>(py) * kSize + px) * 4];
            // The clamp keeps lightened colours from overflowing the byte, and the added 0.5
            // rounds to nearest: 0.5 becomes 128.
            out[0] = static_cast<uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[1] = static_cast<uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[2] = static_cast<uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return img;
}

void Add(const std::string& name, std::function<PixelImage()> painter) { TextureLibrary::RegisterPicture(name, std::move(painter)); }

}  // namespace

void MenuSprites::Register() {
    const Rgb white = Hex(0xffffff), cream = Hex(0xfdf6e3);
    Add("mapNodeOpen", [=] { return Badge(Hex(0x3f9a4c), white, kNone, white, 1.0f); });
    Add("mapNodeCurrent", [=] { return Badge(Hex(0xf3b63a), white, kNone, white, 1.0f, true); });
    Add("mapNodeClosed", [=] { return Badge(Hex(0x4d525b), Hex(0xa9adb5), kNone, white, 1.0f); });
    Add("skinOpen", [=] { return Badge(Hex(0x3f9a4c), white, kCheck, white); });
    Add("skinLocked", [=] { return Badge(Hex(0x4d525b), Hex(0xa9adb5), kLock, white); });
    struct Icon {
        const char* name;
        uint32_t fill;
        const Glyph* glyph;
    };
    static const Icon icons[] = {
        {"goal_city", 0xc4643f, &kHouse},   {"goal_forest", 0x2f7d3a, &kTree},  {"goal_road", 0xa47c49, &kRoad},
        {"goal_river", 0x3a7fc8, &kWave},   {"goal_rails", 0x5d636d, &kRails},  {"goal_score", 0xe0a526, &kStar},
        {"goal_quest", 0x8457c0, &kMark},   {"goal_done", 0x3f9d4c, &kCheck},   {"goal_BuildChain", 0xc4643f, &kHouse},
        {"goal_CompliteQuests", 0x8457c0, &kMark}, {"goal_ScorePoints", 0xe0a526, &kStar},
    };
    for (const Icon& icon : icons) {
        // The painter may run after this loop has ended, so it holds its own copy of the entry;
        // the glyph pointed to lives at namespace scope.
        const Icon copy = icon;
        Add(copy.name, [=] { return Badge(Hex(copy.fill), cream, *copy.glyph, white); });
    }
}

}  // namespace hexmoor::screens
