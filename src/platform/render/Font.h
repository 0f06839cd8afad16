#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/MappedFile.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A TrueType font (DejaVu Sans by default: Latin and Cyrillic) with its metrics and a glyph atlas of
// signed-distance glyphs, so one atlas draws crisp text at every size. Pure CPU: measuring works
// headless; the renderer uploads the atlas when `atlasVersion` changes.
class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 40.0f;  // glyph pixel height the atlas is baked at
    static constexpr int kPadding = 5;         // distance field reach in atlas pixels

    struct Glyph {
        bool baked = false;
        float advance = 0;            // at kBakeSize
        float x0 = 0, y0 = 0, w = 0, h = 0;  // box relative to the pen on the baseline, y up, at kBakeSize
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates (v0 top of the glyph)
    };
    // One glyph placed by Layout: pixel box (y up, relative to the first baseline) and atlas coordinates.
    struct Quad {
        Vector4 box;  // x, y, width, height
        Vector4 uv;   // u0, v0 (bottom), u1, v1 (top)
    };

    // The shared default font; loaded on first use. Without its file, metrics are estimated.
    static Font& Default();
    // Loads the default font and bakes its printable ASCII glyphs on a worker thread, or takes them
    // from the cache directory where an earlier start kept them (GlyphAtlasFile); Default waits for
    // it. The window calls it before its context comes up, so the two overlap.
    static void BakeDefaultAhead();
    // Waits for that worker, if one runs (main thread only). The window waits for it when it closes:
    // a worker still baking at exit would write into the font after it is destroyed.
    static void FinishBakingAhead();
    bool LoadFile(const std::string& path);
    bool loaded() const { return !data_.empty(); }

    float Ascent(float pixelSize) const;
    float Descent(float pixelSize) const;  // negative: below the baseline
    float LineHeight(float pixelSize) const;
    // Width of the widest line in pixels.
    float MeasureText(std::string_view utf8, float pixelSize);
    Vector2 MeasureBlock(std::string_view utf8, float pixelSize);  // widest line, all lines' height

    // Lays text out from a pen at (0, 0) on the first baseline; lines go down by LineHeight. Each
    // line is aligned by `align` (0 left, 0.5 centred, 1 right) about x = 0.
    // The text with line breaks put between words so that no line is wider than maxWidth pixels;
    // a word wider than that on its own is broken between letters. Existing breaks are kept.
    std::string Wrap(std::string_view utf8, float pixelSize, float maxWidth);
    std::vector<Quad> Layout(std::string_view utf8, float pixelSize, float align = 0.0f);

    // The atlas rows in use, kAtlasSize bytes each: it grows as glyphs are baked, up to kAtlasSize rows.
    const std::vector<uint8_t>& atlas() const { return atlas_; }
    // The atlas rows glyphs have been baked into so far, from the top: those below are empty.
    int atlasRowsUsed() const { return std::min(kAtlasSize, penY_ + rowHeight_ + 1); }
    uint64_t atlasVersion() const { return atlasVersion_; }

    static std::vector<uint32_t> DecodeUtf8(std::string_view utf8);

private:
    friend class GlyphAtlasFile;
    const Glyph& GetGlyph(uint32_t codepoint);
    float LineWidth(const std::vector<uint32_t>& cps, size_t begin, size_t end, float scale);

    MappedFile data_;
    std::vector<unsigned char> info_;  // stbtt_fontinfo, kept opaque here
    float bakeScale_ = 0;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::vector<uint8_t> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    uint64_t atlasVersion_ = 1;
};

}  // namespace hexmoor::platform
