/*
 * Saves a font's baked glyphs and the used part of its atlas as one byte string, and restores
 * them. Key condenses what the bake depended on; the same value goes into Write and later into
 * Read, which compares it. Read works in two stages: it checks the header, sizes, checksum and
 * glyphs into locals, and replaces the font's state after the last check has passed. The two
 * functions must agree on field order and widths, so a change to one belongs in both.
 */
#include "platform/render/GlyphAtlasFile.h"

#include <cstring>
#include <unordered_map>

#include "platform/files/CacheDirectory.h"
#include "platform/files/CacheFileBytes.h"
#include "platform/render/Font.h"

namespace hexmoor::platform {

namespace {
using Bytes = CacheFileBytes;

// The file: magic, key, pen x, pen y, row height, glyph count, atlas rows, checksum of what follows;
// then the glyphs (code point, baked flag, nine floats) and the atlas rows in use.
constexpr char kMagic[8] = {'H', 'X', 'G', 'L', 'Y', 'P', 'H', '1'};
// 48 bytes: magic and key take 16, six 32-bit values 24 (the last one reserved), the checksum 8.
constexpr size_t kHeaderBytes = 8 + 8 + 4 * 6 + 8;
constexpr size_t kGlyphBytes = 4 + 1 + 9 * 4;

// Reads one value and moves `at` past it. It checks no length itself, so Read compares the size
// before each run of calls.
template <class T>
T Take(std::string_view in, size_t& at) {
    const T value = Bytes::Get<T>(in, at);
    at += sizeof(T);
    return value;
}

// NaN fails both comparisons, so it is refused too.
bool InUnit(float v) { return v >= 0.0f && v <= 1.0f; }
}  // namespace

// The magic is hashed as well, so changing it after a layout change also changes the key.
uint64_t GlyphAtlasFile::Key(const Font& font) {
    uint64_t h = Bytes::Checksum(Bytes::kChecksumStart, kMagic, sizeof kMagic);
    const int settings[] = {Font::kAtlasSize, static_cast<int>(Font::kBakeSize * 100.0f), Font::kPadding};
    h = Bytes::Checksum(h, settings, sizeof settings);
    return Bytes::Checksum(h, font.data_.data(), font.data_.size());
}

std::string GlyphAtlasFile::Write(const Font& font, uint64_t key) {
    const int rows = font.atlasRowsUsed();
    std::string body;
    for (const auto& [cp, g] : font.glyphs_) {
        Bytes::Put<uint32_t>(body, cp);
        Bytes::Put<uint8_t>(body, g.baked ? 1 : 0);
        for (float f : {g.advance, g.x0, g.y0, g.w, g.h, g.u0, g.v0, g.u1, g.v1}) Bytes::Put<float>(body, f);
    }
    body.append(reinterpret_cast<const char*>(font.atlas_.data()), static_cast<size_t>(rows) * Font::kAtlasSize);
    std::string out(kMagic, sizeof kMagic);
    Bytes::Put<uint64_t>(out, key);
    for (int v : {font.penX_, font.penY_, font.rowHeight_, static_cast<int>(font.glyphs_.size()), rows, 0}) Bytes::Put<int32_t>(out, v);
    Bytes::Put<uint64_t>(out, Bytes::Checksum(Bytes::kChecksumStart, body.data(), body.size()));
    return out + body;
}

bool GlyphAtlasFile::Read(Font& font, std::string_view bytes, uint64_t key) {
    // An unloaded font is refused, and the size check comes before memcmp and the header reads,
    // which need those bytes.
    if (!font.loaded() || bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
    size_t at = sizeof kMagic;
    if (Take<uint64_t>(bytes, at) != key) return false;
    const int penX = Take<int32_t>(bytes, at), penY = Take<int32_t>(bytes, at), rowHeight = Take<int32_t>(bytes, at);
    const int count = Take<int32_t>(bytes, at), rows = Take<int32_t>(bytes, at);
    at += 4;  // reserved
    const uint64_t checksum = Take<uint64_t>(bytes, at);
    constexpr int size = Font::kAtlasSize;
    // The bound on the pen also keeps rows at 1024 or less: pen y 180 and row height 19 need rows
    // to be 200.
    if (penX < 1 || penX > size || penY < 1 || rowHeight < 0 || penY + rowHeight >= size || rows != penY + rowHeight + 1 ||
        count < 0 || count > 1 << 20)
        return false;
    // Exact size: 95 glyphs and 200 rows make 48 + 3895 + 204800 = 208743 bytes. The glyph loop
    // relies on this to stay inside the buffer.
    if (bytes.size() != kHeaderBytes + static_cast<size_t>(count) * kGlyphBytes + static_cast<size_t>(rows) * size) return false;
    if (Bytes::Checksum(Bytes::kChecksumStart, bytes.data() + kHeaderBytes, bytes.size() - kHeaderBytes) != checksum) return false;
    std::unordered_map<uint32_t, Font::Glyph> glyphs;
    for (int i = 0; i < count; ++i) {
        const auto cp = Take<uint32_t>(bytes, at);
        Font::Glyph g;
        g.baked = Take<uint8_t>(bytes, at) != 0;
        for (float* f : {&g.advance, &g.x0, &g.y0, &g.w, &g.h, &g.u0, &g.v0, &g.u1, &g.v1}) *f = Take<float>(bytes, at);
        if (!InUnit(g.u0) || !InUnit(g.v0) || !InUnit(g.u1) || !InUnit(g.v1)) return false;
        glyphs.emplace(cp, g);
    }
    font.glyphs_ = std::move(glyphs);
    font.atlas_.assign(bytes.data() + at, bytes.data() + at + static_cast<size_t>(rows) * size);
    font.penX_ = penX;
    font.penY_ = penY;
    font.rowHeight_ = rowHeight;
    // Makes the renderer upload the restored atlas.
    ++font.atlasVersion_;
    return true;
}

std::string GlyphAtlasFile::DefaultPath() { return CacheDirectory::path() + "/glyphs/default.bin"; }

}  // namespace hexmoor::platform
