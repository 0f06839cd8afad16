/*
 * Holds named recipes for pictures and runs them on request. Registration wraps a pattern or
 * painter in an entry of one shared map; once painting ahead is on, a surface's entry also starts
 * a worker that leaves its levels in a future. Generate and GenerateMipmapped take that result if
 * there is one, and otherwise paint on the calling thread. The map has no lock, so callers must
 * not use the library from several threads at once; workers touch only their own copy of a
 * painter.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <system_error>

#include "platform/render/MipChain.h"

namespace hexmoor::platform {

namespace {
// Eases from 0 at e0 to 1 at e1 with flat ends: a quarter of the way gives 0.15625, halfway 0.5.
// The two edges must differ, as their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Adding 0.5 rounds to nearest, so a pattern's untouched green of 0.5 is stored as 128, the
// neutral detail value.
uint8_t Byte(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Set as the process ends: a painting under way stops at its next row rather than keep the exit
// waiting for a picture nobody will see.
std::atomic<bool> gStopping{false};

PixelImage Paint(TextureLibrary::Kind kind, const TextureLibrary::Pattern& pattern) {
    const bool sprite = kind == TextureLibrary::Kind::Sprite;
    PixelImage img;
    img.width = img.height = sprite ? TextureLibrary::kSpriteSize : TextureLibrary::kSurfaceSize;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int y = 0; y < img.height; ++y) {
        if (gStopping.load(std::memory_order_relaxed)) return {};
        for (int x = 0; x < img.width; ++x) {
            // Samples texel centres, so u and v never reach 0 or 1: at 256 wide, u runs from about
            // 0.002 to 0.998.
            float u = (x + 0.5f) / img.width, v = (y + 0.5f) / img.height;
            float r = 0, g = 0.5f, a = 1.0f;
            pattern(u, v, r, g, a);
            uint8_t* px = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
            px[0] = Byte(r);
            px[1] = Byte(g);
            // Patterns have no blue output: a sprite repeats its red, which keeps white shapes
            // white, and a surface leaves the channel at 0.
            px[2] = sprite ? Byte(r) : 0;
            px[3] = Byte(a);
        }
    }
    return img;
}

struct Entry {
    TextureLibrary::Kind kind;
    TextureLibrary::Painter painter;
    uint64_t stamp = 0;
    std::future<std::vector<PixelImage>> ahead{};  // painted on a worker with its levels, until taken
};

// The engine's own sprite shapes.
std::map<std::string, Entry> BuiltIn() {
    using Kind = TextureLibrary::Kind;
    const std::pair<const char*, TextureLibrary::Pattern> shapes[] = {
        {"circle", [](float u, float v, float& r, float& g, float& a) {
             float d = std::hypot(u - 0.5f, v - 0.5f);
             r = g = 1.0f;
             a = 1.0f - Smooth(0.47f, 0.5f, d);
         }},
        {"ring", [](float u, float v, float& r, float& g, float& a) {
             float d = std::hypot(u - 0.5f, v - 0.5f);
             r = g = 1.0f;
             // The product of an outer fall and an inner rise: fully opaque for d from 0.36 to
             // 0.47, clear below 0.33 and above 0.5.
             a = (1.0f - Smooth(0.47f, 0.5f, d)) * Smooth(0.33f, 0.36f, d);
         }},
        {"softCircle", [](float u, float v, float& r, float& g, float& a) {
             float d = std::hypot(u - 0.5f, v - 0.5f) * 2.0f;
             r = g = 1.0f;
             // The max keeps the corners, where d exceeds 1, from raising a negative base to a
             // fractional power, which would give NaN.
             a = std::pow(std::max(0.0f, 1.0f - d), 1.5f);
         }},
        {"hexagon", [](float u, float v, float& r, float& g, float& a) {
             float x = std::abs(u - 0.5f), y = std::abs(v - 0.5f);
             float d = std::max(x * 0.8660254f + y * 0.5f, y);  // pointy-top hexagon
             r = g = 1.0f;
             a = 1.0f - Smooth(0.42f, 0.44f, d);
         }},
        {"star", [](float u, float v, float& r, float& g, float& a) {
             float x = u - 0.5f, y = v - 0.5f;
             float ang = std::atan2(y, x), d = std::hypot(x, y);
             // The outline's radius swings five times a turn between 0.24 in the notches and 0.44
             // at the tips; cubing narrows the points, so halfway in the swing it is only 0.265.
             float edge = 0.24f + 0.2f * std::pow(0.5f + 0.5f * std::cos(5.0f * (ang - 1.5707963f)), 3.0f);
             r = g = 1.0f;
             a = 1.0f - Smooth(edge - 0.02f, edge + 0.01f, d);
         }},
        {"verticalGradient", [](float u, float v, float& r, float& g, float& a) {
             r = g = 1.0f;
             a = 1.0f - v;
         }},
    };
    std::map<std::string, Entry> out;
    for (const auto& [name, pattern] : shapes)
        out.emplace(name, Entry{Kind::Sprite, [pattern = pattern] { return Paint(Kind::Sprite, pattern); }});
    return out;
}

struct Library {
    std::map<std::string, Entry> entries = BuiltIn();
    uint64_t version = 1;
    bool paintAhead = false;

    // The entries' paintings are waited for after this, as they go.
    ~Library() { gStopping = true; }

    void Register(const std::string& name, Entry entry) {
        // The version starts at 1 and is raised first, so the first registration is stamped 2 and
        // no two registrations share a stamp.
        entry.stamp = ++version;
        // A replaced entry's painting under way is waited for here (its future's destructor).
        Entry& e = entries[name] = std::move(entry);
        if (paintAhead) StartAhead(e);
    }
    static void StartAhead(Entry& e) {
        // Only the patterns of surfaces: they are pure, and the renderer needs all of them at once.
        if (e.kind != TextureLibrary::Kind::Surface || e.ahead.valid()) return;
        try {
            // The painter is copied into the task, so the worker does not depend on the entry.
            // Levels are built there too, sparing the caller that work.
            e.ahead = std::async(std::launch::async, [painter = e.painter] { return MipChain::Of(painter()); });
        } catch (const std::system_error&) {
            // No thread to be had: the picture is painted when the renderer asks for it, as headless.
        }
    }
};
// Built on first use, so registering from another file's static initialiser works whatever the
// order of initialisation.
Library& L() {
    static Library library;
    return library;
}
}  // namespace

void TextureLibrary::RegisterPattern(const std::string& name, Kind kind, Pattern pattern) {
    L().Register(name, Entry{kind, [kind, pattern = std::move(pattern)] { return Paint(kind, pattern); }});
}

// Stored as a sprite, so it is never painted ahead: the painter runs on the thread that asks, at
// each request.
void TextureLibrary::RegisterPicture(const std::string& name, Painter painter) {
    L().Register(name, Entry{Kind::Sprite, std::move(painter)});
}

PixelImage TextureLibrary::Generate(const std::string& name) {
    auto it = L().entries.find(name);
    if (it == L().entries.end()) return {};
    if (!it->second.ahead.valid()) return it->second.painter();
    // Taking the result leaves the future invalid, which is what sends the next call to the
    // painter. An exception thrown on the worker comes out here.
    std::vector<PixelImage> levels = it->second.ahead.get();
    return levels.empty() ? PixelImage{} : std::move(levels.front());
}

std::vector<PixelImage> TextureLibrary::GenerateMipmapped(const std::string& name) {
    auto it = L().entries.find(name);
    if (it == L().entries.end()) return {};
    if (it->second.ahead.valid()) return it->second.ahead.get();
    return MipChain::Of(it->second.painter());
}

void TextureLibrary::PaintSurfacesAhead() {
    Library& l = L();
    if (l.paintAhead) return;  // those registered since have been started as they came
    // Set before the loop, and from then on Register starts new surfaces itself; sprites are
    // passed over by StartAhead.
    l.paintAhead = true;
    for (auto& [_, e] : l.entries) Library::StartAhead(e);
}

bool TextureLibrary::Exists(const std::string& name) { return L().entries.count(name) > 0; }

// Names come out sorted, since the map is ordered by key.
std::vector<std::string> TextureLibrary::Names() {
    std::vector<std::string> out;
    for (const auto& [n, _] : L().entries) out.push_back(n);
    return out;
}

std::vector<std::string> TextureLibrary::SurfaceNames() {
    std::vector<std::string> out;
    for (const auto& [n, e] : L().entries)
        if (e.kind == Kind::Surface) out.push_back(n);
    return out;
}

uint64_t TextureLibrary::version() { return L().version; }

// Built-in shapes also report 0 until their name is registered again; Exists tells them from
// unknown names.
uint64_t TextureLibrary::stamp(const std::string& name) {
    auto it = L().entries.find(name);
    return it == L().entries.end() ? 0 : it->second.stamp;
}

}  // namespace hexmoor::platform
