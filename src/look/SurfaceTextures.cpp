#include "look/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "platform/render/TextureLibrary.h"

namespace hexmoor::look {

using platform::PixelImage;
using platform::TextureLibrary;

namespace {
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Smooth value noise that tiles with `period` cells (a power of two).
float Noise(float u, float v, int period, int seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // A mask wraps negative cells too, and costs far less than a modulo in this hottest loop.
    const int mask = period - 1;
    auto at = [&](int ix, int iy) { return Hash(ix & mask, iy & mask, seed); };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}
float Fbm(float u, float v, int seed) {
    return 0.5f * Noise(u, v, 4, seed) + 0.3f * Noise(u, v, 8, seed + 1) + 0.2f * Noise(u, v, 16, seed + 2);
}
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// A soft band of half width w around the centre line u = 0.5 + offset.
float Band(float u, float centre, float w, float soft = 0.02f) { return 1.0f - Smooth(w - soft, w + soft, std::abs(u - centre)); }

const std::pair<const char*, TextureLibrary::Pattern> kSurfaces[] = {
    // Grass with tufts: the plain side and the ground of most others.
    {"grass", [](float u, float v, float& r, float& g, float& a) {
         r = 0.0f;
         g = 0.35f + 0.35f * Fbm(u, v, 1) + 0.15f * Noise(u, v, 32, 7);
     }},
    // Mossy floor under trees.
    {"forest", [](float u, float v, float& r, float& g, float& a) {
         r = 1.0f;
         g = 0.3f + 0.45f * Fbm(u, v, 3);
     }},
    // A road from the centre to the side: packed earth with a pale middle line.
    {"road", [](float u, float v, float& r, float& g, float& a) {
         float band = Band(u, 0.5f, 0.11f) * Smooth(-0.1f, 0.0f, v);
         r = band;
         float dash = (std::fmod(v * 6.0f, 1.0f) < 0.5f && std::abs(u - 0.5f) < 0.012f) ? 0.35f : 0.0f;
         g = 0.42f + 0.15f * Noise(u, v, 16, 5) + dash + (1 - band) * 0.25f * Fbm(u, v, 1);
     }},
    // A river: winding water with lighter banks.
    {"river", [](float u, float v, float& r, float& g, float& a) {
         float c = 0.5f + 0.025f * std::sin(v * 6.2831853f);  // periodic in v: the water flows and wraps
         float water = Band(u, c, 0.14f, 0.03f);
         r = water;
         float ripple = 0.5f + 0.5f * std::sin((v * 6.2831853f * 6.0f + std::sin(u * 30.0f) * 1.5f));
         float bank = Band(u, c, 0.17f, 0.02f) - water;
         g = water > 0.5f ? 0.45f + 0.2f * ripple * Noise(u, v, 8, 2) : 0.45f + 0.3f * Fbm(u, v, 1) + 0.4f * bank;
     }},
    // A lake fills the sector; ripples and a shore fading in near the tile's rim.
    {"lake", [](float u, float v, float& r, float& g, float& a) {
         r = 1.0f - Smooth(0.90f, 1.0f, v) * 0.0f;
         float ripple = 0.5f + 0.5f * std::sin(v * 6.2831853f * 8.0f + 6.0f * Noise(u, v, 8, 4));
         g = 0.42f + 0.18f * ripple + 0.1f * Noise(u, v, 16, 9);
     }},
    // Rails: gravel bed, dark sleepers and two bright rails.
    {"rails", [](float u, float v, float& r, float& g, float& a) {
         float bed = Band(u, 0.5f, 0.12f, 0.015f);
         r = bed;
         bool sleeper = std::fmod(v * 10.0f, 1.0f) < 0.35f && std::abs(u - 0.5f) < 0.10f;
         bool rail = std::abs(std::abs(u - 0.5f) - 0.055f) < 0.011f;
         g = bed < 0.5f ? 0.35f + 0.35f * Fbm(u, v, 1) : rail ? 1.0f : sleeper ? 0.12f : 0.5f + 0.15f * Noise(u, v, 32, 3);
     }},
    // A ploughed field: crop rows across the grass.
    {"field", [](float u, float v, float& r, float& g, float& a) {
         r = 1.0f;
         float rows = 0.5f + 0.5f * std::sin(u * 2 * 3.14159265f * 9.0f);
         g = 0.25f + 0.5f * rows + 0.15f * Noise(u, v, 32, 6);
     }},
    // Cobbles of a town square.
    {"city", [](float u, float v, float& r, float& g, float& a) {
         float cu = std::fmod(u * 14.0f + (static_cast<int>(v * 14.0f) % 2) * 0.5f, 1.0f);
         float cv = std::fmod(v * 14.0f, 1.0f);
         bool joint = cu < 0.1f || cv < 0.12f;
         r = 1.0f;
         g = joint ? 0.25f : 0.5f + 0.2f * Hash(static_cast<int>(u * 14), static_cast<int>(v * 14), 11);
     }},
    // Wooden boards of the mill yard.
    {"planks", [](float u, float v, float& r, float& g, float& a) {
         float pu = std::fmod(u * 10.0f, 1.0f);
         r = 1.0f;
         g = (pu < 0.08f ? 0.2f : 0.45f + 0.25f * Noise(u * 0.3f, v * 3.0f, 16, static_cast<int>(u * 10)));
     }},
    // Golden rays for the bonus side.
    {"bonus", [](float u, float v, float& r, float& g, float& a) {
         float ang = std::atan2(u - 0.5f, v + 0.05f);
         float rays = 0.5f + 0.5f * std::cos(ang * 28.0f);
         r = 1.0f;
         g = 0.35f + 0.4f * rays * Smooth(0.05f, 0.3f, v) + 0.15f * Noise(u, v, 16, 8);
     }},
};

// A season's preview picture: sky, a hill of the season's grass, three trees, falling weather.
PixelImage SeasonPreview(const std::string& season) {
    struct Look {
        uint32_t skyTop, skyBottom, grass, tree, weather;
        bool snow, leaves;
    };
    const Look look = season == "winter"   ? Look{0x7d9bb8, 0xdce6ee, 0xeef2f6, 0x2f5e4a, 0xffffff, true, false}
                      : season == "autumn" ? Look{0xe0a96a, 0xf6dcb0, 0xa9a64e, 0xd9822b, 0xb8452a, false, true}
                                           : Look{0x5aa0d8, 0xcfe8f6, 0x7bb661, 0x2f7d3a, 0xffffff, false, false};
    auto rgb = [](uint32_t c) { return std::array<float, 3>{((c >> 16) & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, (c & 255) / 255.0f}; };
    PixelImage img;
    img.width = img.height = 128;
    img.pixels.resize(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float u = (x + 0.5f) / 128.0f, v = (y + 0.5f) / 128.0f;  // v down
            auto top = rgb(look.skyTop), bottom = rgb(look.skyBottom);
            std::array<float, 3> c;
            for (int k = 0; k < 3; ++k) c[k] = top[k] + (bottom[k] - top[k]) * v;
            float hill = 0.62f + 0.06f * std::sin(u * 5.0f);
            if (v > hill) {
                auto g = rgb(look.grass);
                float shade = 0.9f + 0.1f * Noise(u, v, 8, 3);
                for (int k = 0; k < 3; ++k) c[k] = g[k] * shade;
            }
            for (float tx : {0.25f, 0.5f, 0.72f}) {
                float base = 0.62f + 0.06f * std::sin(tx * 5.0f) + 0.04f, h = 0.26f;
                float t = (base - v) / h;  // 0 at the foot, 1 at the tip
                if (t > 0 && t < 1 && std::abs(u - tx) < 0.08f * (1 - t)) {
                    auto tr = rgb(look.tree);
                    for (int k = 0; k < 3; ++k) c[k] = tr[k] * (u < tx ? 1.0f : 0.8f);
                }
            }
            if ((look.snow || look.leaves) && Hash(x / 5, y / 5, 21) > 0.93f && std::hypot(std::fmod(x, 5.0f) - 2, std::fmod(y, 5.0f) - 2) < 1.6f) {
                auto w = rgb(look.weather);
                c = w;
            }
            uint8_t* px = &img.pixels[(static_cast<size_t>(y) * 128 + x) * 4];
            for (int k = 0; k < 3; ++k) px[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
            px[3] = 255;
        }
    return img;
}
}  // namespace

void SurfaceTextures::RegisterSkinTexture(const std::string& name, SkinLayer layer, float noise) {
    const float n = std::clamp(noise, 0.0f, 1.0f);
    // A new texture makes the renderer build its surfaces again: only a changed one is registered.
    static std::map<std::string, std::pair<SkinLayer, float>> registered;
    auto it = registered.find(name);
    if (it != registered.end() && it->second == std::make_pair(layer, n)) return;
    registered[name] = {layer, n};
    TextureLibrary::Pattern pattern;
    switch (layer) {
        case SkinLayer::Ground:
            // Soft patches of the accent colour, fine tufts and a speck here and there.
            pattern = [n](float u, float v, float& r, float& g, float&) {
                r = Smooth(0.42f, 0.68f, Fbm(u, v, 31));
                const float speck = Hash(static_cast<int>(u * 48), static_cast<int>(v * 48), 33) > 0.93f ? 1.0f : 0.0f;
                g = 0.5f + n * (0.9f * (Noise(u, v, 32, 32) - 0.5f) + 0.35f * speck);
            };
            break;
        case SkinLayer::Crops:
            // Rows across the sector: the accent is the crop, the ground shows between the rows.
            pattern = [n](float u, float v, float& r, float& g, float&) {
                const float rows = 0.5f + 0.5f * std::sin(u * 2 * 3.14159265f * 9.0f);
                r = Smooth(0.25f, 0.75f, rows + 0.3f * (Noise(u, v, 16, 41) - 0.5f));
                g = 0.5f + n * (0.5f * (rows - 0.5f) + 0.6f * (Noise(u, v, 32, 42) - 0.5f));
            };
            break;
        case SkinLayer::Forest:
            // The floor under trees: drifts of the accent (leaf litter, snow) over the ground.
            pattern = [n](float u, float v, float& r, float& g, float&) {
                const float litter = Hash(static_cast<int>(u * 32), static_cast<int>(v * 32), 51) > 0.8f ? 0.45f : 0.0f;
                r = std::min(1.0f, Smooth(0.45f, 0.7f, Fbm(u, v, 52)) + litter);
                g = 0.5f + n * (Fbm(u, v, 53) - 0.5f);
            };
            break;
    }
    TextureLibrary::RegisterPattern(name, TextureLibrary::Kind::Surface, std::move(pattern));
}

void SurfaceTextures::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    for (const auto& [name, pattern] : kSurfaces) TextureLibrary::RegisterPattern(name, TextureLibrary::Kind::Surface, pattern);
    for (const char* season : {"summer", "autumn", "winter"})
        TextureLibrary::RegisterPicture(std::string("skin_") + season, [season] { return SeasonPreview(season); });
}

}  // namespace hexmoor::look
