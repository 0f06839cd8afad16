#include "look/BonusIcons.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::look {

using platform::TextureLibrary;

namespace {

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// A line from (x0, y0) to (x1, y1) of half width w, soft at its edge.
float Segment(float u, float v, float x0, float y0, float x1, float y1, float w) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float t = std::clamp(((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float d = std::hypot(u - (x0 + t * dx), v - (y0 + t * dy));
    return 1.0f - Smooth(w - 0.015f, w + 0.01f, d);
}
// A filled triangle pointing along +x (dir 1) or -x (dir -1) with its tip at (x, y).
float Arrowhead(float u, float v, float x, float y, float dir, float size = 0.2f) {
    const float along = (x - u) * dir;  // 0 at the tip, growing backwards
    const float across = std::abs(v - y);
    const float inside = std::max({-along, along - size, across - along * 0.6f});
    return 1.0f - Smooth(-0.01f, 0.01f, inside);
}
// The outline of a pointy-top hexagon of outer radius R and line half width w.
float HexRing(float u, float v, float R, float w) {
    const float x = std::abs(u - 0.5f), y = std::abs(v - 0.5f);
    const float d = std::max(x * 0.8660254f + y * 0.5f, y);
    return 1.0f - Smooth(w - 0.015f, w + 0.01f, std::abs(d - (R - w) * 0.95f));
}

using Icon = std::pair<const char*, TextureLibrary::Pattern>;

const std::vector<Icon>& Icons() {
    static const std::vector<Icon> icons = {
        {"iconRemove", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             a = std::max(HexRing(u, v, 0.40f, 0.07f), std::max(Segment(u, v, 0.36f, 0.36f, 0.64f, 0.64f, 0.06f),
                                                                 Segment(u, v, 0.64f, 0.36f, 0.36f, 0.64f, 0.06f)));
         }},
        {"iconSwap", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             float top = std::max(Segment(u, v, 0.16f, 0.34f, 0.76f, 0.34f, 0.055f), Arrowhead(u, v, 0.86f, 0.34f, 1.0f));
             float bottom = std::max(Segment(u, v, 0.84f, 0.66f, 0.24f, 0.66f, 0.055f), Arrowhead(u, v, 0.14f, 0.66f, -1.0f));
             a = std::max(top, bottom);
         }},
        {"iconReplace", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             // A circle of arrow open at the top right, its head at the top pointing right.
             float x = u - 0.5f, y = v - 0.5f, d = std::hypot(x, y);
             float ang = std::atan2(y, x);
             float ring = 1.0f - Smooth(0.045f, 0.065f, std::abs(d - 0.28f));
             float open = ang > -1.57f && ang < -0.45f ? 0.0f : 1.0f;
             a = std::max(ring * open, Arrowhead(u, v, 0.66f, 0.22f, 1.0f, 0.18f));
         }},
        {"iconPlay", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             a = Arrowhead(u, v, 0.72f, 0.5f, 1.0f, 0.42f);
         }},
        {"iconWild", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             float x = u - 0.5f, y = v - 0.5f;
             float ang = std::atan2(y, x), d = std::hypot(x, y);
             float edge = 0.12f + 0.1f * std::pow(0.5f + 0.5f * std::cos(5.0f * (ang + 1.5707963f)), 3.0f);
             float star = 1.0f - Smooth(edge - 0.02f, edge + 0.01f, d);
             a = std::max(HexRing(u, v, 0.42f, 0.06f), star);
         }},
    };
    return icons;
}

}  // namespace

void BonusIcons::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const auto& [name, pattern] : Icons()) TextureLibrary::RegisterPattern(name, TextureLibrary::Kind::Sprite, pattern);
}

}  // namespace hexmoor::look
