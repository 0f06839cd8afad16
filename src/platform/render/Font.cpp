/*
 * Loads a TrueType font and bakes its glyphs on demand as distance fields into one growing atlas,
 * then measures, wraps and lays out UTF-8 text with them. Text is decoded to code points first;
 * GetGlyph supplies the advance and atlas cell of each, in pixels at kBakeSize, and callers scale
 * by px / kBakeSize. The default font is shared by the whole process and can be baked ahead on a
 * worker, which Default waits for because glyphs and atlas have no lock. Without a font file,
 * sizes are estimated and nothing is drawn.
 */
#include "platform/render/Font.h"

#include <algorithm>
#include <cstring>
#include <future>
#include <system_error>

#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/files/MappedFile.h"
#include "platform/render/GlyphAtlasFile.h"

namespace hexmoor::platform {

namespace {
// The bytes hold a stbtt_fontinfo built in place by LoadFile, so this is meaningful only once a
// load has succeeded.
const stbtt_fontinfo* Info(const std::vector<unsigned char>& raw) {
    return reinterpret_cast<const stbtt_fontinfo*>(raw.data());
}
constexpr const char* kDefaultFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

// The search runs once, on the first call; a second thread arriving meanwhile waits for it. When
// no path loads, the unloaded font is kept for the whole run.
Font& Shared() {
    static Font font = [] {
        Font f;
        for (const char* p : kDefaultFontPaths)
            if (f.LoadFile(p)) return f;
        Log::Error("Font: DejaVu Sans not found (package fonts-dejavu-core); text sizes are estimated");
        return f;
    }();
    return font;
}

// The worker baking ahead, until Default is first asked for the font (main thread only).
std::future<void> gBakingAhead;
}  // namespace

Font& Font::Default() {
    FinishBakingAhead();
    return Shared();
}

// get() leaves the future invalid, so later calls return at once.
void Font::FinishBakingAhead() {
    if (gBakingAhead.valid()) gBakingAhead.get();
}

// Must come before the first Default(), since the worker changes the shared font while it runs.
void Font::BakeDefaultAhead() {
    if (gBakingAhead.valid()) return;
    try {
        // launch::async forces a real thread; a deferred task would do the work only inside get(),
        // on the waiting thread.
        gBakingAhead = std::async(std::launch::async, [] {
            Font& font = Shared();
            if (!font.loaded()) return;
            const std::string path = GlyphAtlasFile::DefaultPath();
            const uint64_t key = GlyphAtlasFile::Key(font);
            std::string bytes, error;
            if (FileSystem::Exists(path)) {
                if (FileSystem::ReadAll(path, bytes, error) && GlyphAtlasFile::Read(font, bytes, key)) return;
                Log::Info("Font: the kept glyphs " + path + " are not this font's or are damaged; baking them again");
            }
            // Printable ASCII, 32 to 126; other characters are baked when first asked for.
            for (uint32_t cp = 32; cp < 127; ++cp) font.GetGlyph(cp);
            if (!FileSystem::WriteAtomically(path, GlyphAtlasFile::Write(font, key), error))
                Log::Warning("Font: cannot keep the baked glyphs for the next start: " + error);
        });
    } catch (const std::system_error&) {
        // No thread to be had: glyphs are baked as they are asked for.
    }
}

bool Font::LoadFile(const std::string& path) {
    MappedFile bytes(path);
    if (bytes.empty()) return false;
    std::vector<unsigned char> info(sizeof(stbtt_fontinfo));
    auto* fi = reinterpret_cast<stbtt_fontinfo*>(info.data());
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    // Failure returns before any member is touched, so a font loaded earlier stays usable.
    if (offset < 0 || !stbtt_InitFont(fi, bytes.data(), offset)) {
        Log::Error("Font: cannot read " + path);
        return false;
    }
    data_ = std::move(bytes);
    fi->data = const_cast<unsigned char*>(data_.data());  // the info points into the mapping it was made from
    // Moving the vector hands over its buffer, so fi still points at the live info in the lines
    // below.
    info_ = std::move(info);
    bakeScale_ = stbtt_ScaleForPixelHeight(fi, kBakeSize);
    stbtt_GetFontVMetrics(fi, &ascent_, &descent_, &lineGap_);
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    atlas_.assign(static_cast<size_t>(kAtlasSize) * atlasRowsUsed(), 0);
    ++atlasVersion_;
    return true;
}

// Metrics scale with the pixel height, which maps ascent - descent to pixelSize.
float Font::Ascent(float px) const {
    if (!loaded()) return px * 0.76f;
    // bakeScale_ is kBakeSize / (ascent - descent). With ascent 1500 and descent -500 in font
    // units, px 20 gives 1500 * 20 / 2000 = 15 here and -5 from Descent.
    return ascent_ * bakeScale_ * px / kBakeSize;
}
float Font::Descent(float px) const {
    if (!loaded()) return -px * 0.24f;
    return descent_ * bakeScale_ * px / kBakeSize;
}
float Font::LineHeight(float px) const {
    if (!loaded()) return px * 1.17f;
    return (ascent_ - descent_ + lineGap_) * bakeScale_ * px / kBakeSize;
}

std::vector<uint32_t> Font::DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
        // invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);  // broken byte: one replacement character, then resync
            ++i;
            continue;
        }
        // The lead byte's payload comes first, then six bits per continuation byte: E2 82 AC gives
        // 2, then 0x82, then 0x20AC.
        uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: E2 41
        // 42 becomes U+FFFD, A, B.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Baking can clear glyphs_ when the atlas is full, so the returned reference must not be held
// across another call for a new glyph.
const Font::Glyph& Font::GetGlyph(uint32_t cp) {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    if (!loaded()) {
        g.advance = kBakeSize * (cp == ' ' ? 0.32f : 0.55f);
        return glyphs_.emplace(cp, g).first->second;
    }
    const stbtt_fontinfo* fi = Info(info_);
    int glyphIndex = stbtt_FindGlyphIndex(fi, static_cast<int>(cp));
    // Index 0 means the font lacks the character. It then gets a copy of the '?' glyph, sharing
    // its atlas cell. '?' itself is exempt, or a font without it would recurse forever.
    if (glyphIndex == 0 && cp != 0xFFFD && cp != '?') {
        const Glyph& fallback = GetGlyph('?');
        return glyphs_.emplace(cp, fallback).first->second;
    }
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(fi, glyphIndex, &adv, &lsb);
    g.advance = adv * bakeScale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline lies at 128 and values fall by 128 / kPadding per pixel, reaching 0 at kPadding
    // pixels outside. A shape without an outline, such as a space, returns null and keeps only its
    // advance.
    unsigned char* sdf = stbtt_GetGlyphSDF(fi, bakeScale_, glyphIndex, kPadding, 128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
    if (sdf && w > 0 && h > 0) {
        // Glyphs fill rows from left to right, each row as tall as its tallest glyph, with one
        // empty texel between neighbours.
        if (penX_ + w + 1 > kAtlasSize) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        if (penY_ + h + 1 > kAtlasSize) {
            // A full atlas starts over; glyphs are baked again as they are asked for.
            Log::Warning("Font: glyph atlas full, rebuilding");
            glyphs_.clear();
            atlas_.clear();
            penX_ = penY_ = 1;
            rowHeight_ = 0;
        }
        // The atlas grows by the rows its glyphs take: most runs bake a few hundred glyphs, a tenth of it.
        rowHeight_ = std::max(rowHeight_, h);
        atlas_.resize(static_cast<size_t>(atlasRowsUsed()) * kAtlasSize, 0);
        for (int y = 0; y < h; ++y)
            std::memcpy(&atlas_[static_cast<size_t>(penY_ + y) * kAtlasSize + penX_], sdf + y * w, w);
        g.baked = true;
        g.x0 = static_cast<float>(xoff);
        // With yoff -20 and h 26 the bottom is at -6, six pixels below the baseline, and the top
        // at 20.
        g.y0 = static_cast<float>(-(yoff + h));  // stb's y goes down
        g.w = static_cast<float>(w);
        g.h = static_cast<float>(h);
        g.u0 = static_cast<float>(penX_) / kAtlasSize;
        g.v0 = static_cast<float>(penY_) / kAtlasSize;
        g.u1 = static_cast<float>(penX_ + w) / kAtlasSize;
        g.v1 = static_cast<float>(penY_ + h) / kAtlasSize;
        penX_ += w + 1;
        ++atlasVersion_;
    }
    if (sdf) stbtt_FreeSDF(sdf, nullptr);
    return glyphs_.emplace(cp, g).first->second;
}

// Covers cps[b, e). Kerning is added only between pairs inside the range; Layout advances its pen
// by the same sum, so the two must change together or alignment drifts.
float Font::LineWidth(const std::vector<uint32_t>& cps, size_t b, size_t e, float scale) {
    float w = 0;
    for (size_t i = b; i < e; ++i) {
        w += GetGlyph(cps[i]).advance * scale;
        if (loaded() && i + 1 < e)
            w += stbtt_GetCodepointKernAdvance(Info(info_), static_cast<int>(cps[i]), static_cast<int>(cps[i + 1])) *
                 bakeScale_ * scale;
    }
    return w;
}

float Font::MeasureText(std::string_view utf8, float px) { return MeasureBlock(utf8, px).x; }

Vector2 Font::MeasureBlock(std::string_view utf8, float px) {
    auto cps = DecodeUtf8(utf8);
    const float scale = px / kBakeSize;
    float widest = 0;
    int lines = 1;
    size_t b = 0;
    // Running one past the end closes the last line. Empty text therefore counts as one line, and
    // a trailing newline adds another.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            widest = std::max(widest, LineWidth(cps, b, i, scale));
            if (i < cps.size()) ++lines;
            b = i + 1;
        }
    }
    // Line height separates baselines, and only one ascent and descent are added: two lines at px
    // 20 with no line gap are 20 + 20 = 40 high.
    return {widest, LineHeight(px) * static_cast<float>(lines - 1) + Ascent(px) - Descent(px)};
}

// Fills lines greedily, word by word. Existing newlines stay; runs of spaces shrink to one between
// words and vanish at line starts and ends.
std::string Font::Wrap(std::string_view utf8, float px, float maxWidth) {
    const auto cps = DecodeUtf8(utf8);
    const float scale = px / kBakeSize;
    std::vector<uint32_t> out;
    out.reserve(cps.size() + 8);
    size_t line = 0;  // where the current output line starts
    // Measures the whole current line with the addition, so that kerning across the joint counts
    // too.
    auto fits = [&](size_t extraFrom, size_t extraTo, bool space) {
        std::vector<uint32_t> probe(out.begin() + static_cast<std::ptrdiff_t>(line), out.end());
        if (space) probe.push_back(' ');
        probe.insert(probe.end(), cps.begin() + static_cast<std::ptrdiff_t>(extraFrom), cps.begin() + static_cast<std::ptrdiff_t>(extraTo));
        return LineWidth(probe, 0, probe.size(), scale) <= maxWidth;
    };
    auto newLine = [&] {
        out.push_back('\n');
        line = out.size();
    };
    size_t i = 0;
    while (i < cps.size()) {
        if (cps[i] == '\n') {
            newLine();
            ++i;
            continue;
        }
        if (cps[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < cps.size() && cps[end] != ' ' && cps[end] != '\n') ++end;
        const bool empty = out.size() == line;
        if (fits(i, end, !empty)) {
            if (!empty) out.push_back(' ');
            out.insert(out.end(), cps.begin() + static_cast<std::ptrdiff_t>(i), cps.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            // A word that does not fit starts on a fresh line before it is split, so it is broken
            // only if too wide for a line of its own.
            if (!empty) newLine();
            // Too wide even alone: letters go on while they fit, and at least one per line.
            for (size_t k = i; k < end; ++k) {
                if (out.size() > line && !fits(k, k + 1, false)) newLine();
                out.push_back(cps[k]);
            }
        }
        i = end;
    }
    std::string text;
    text.reserve(out.size());
    for (uint32_t c : out) {
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

std::vector<Font::Quad> Font::Layout(std::string_view utf8, float px, float align) {
    auto cps = DecodeUtf8(utf8);
    const float scale = px / kBakeSize;
    std::vector<Quad> out;
    out.reserve(cps.size());
    float baseline = 0;
    size_t b = 0;
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != '\n') continue;
        float pen = -LineWidth(cps, b, i, scale) * align;
        for (size_t k = b; k < i; ++k) {
            const Glyph& g = GetGlyph(cps[k]);
            // Glyphs without a bitmap give no quad but still move the pen. The cell's last row,
            // v1, is its lowest, so it goes with the quad's lower edge.
            if (g.baked)
                out.push_back({{pen + g.x0 * scale, baseline + g.y0 * scale, g.w * scale, g.h * scale},
                               {g.u0, g.v1, g.u1, g.v0}});
            pen += g.advance * scale;
            if (loaded() && k + 1 < i)
                pen += stbtt_GetCodepointKernAdvance(Info(info_), static_cast<int>(cps[k]), static_cast<int>(cps[k + 1])) *
                       bakeScale_ * scale;
        }
        // y goes up, so the first baseline is at 0 and later ones are negative.
        baseline -= LineHeight(px);
        b = i + 1;
    }
    return out;
}

}  // namespace hexmoor::platform
