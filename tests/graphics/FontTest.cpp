#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/render/Font.h"
#include "platform/render/GlyphAtlasFile.h"
#include "prefs/TempDir.h"

using hexmoor::platform::Font;
using hexmoor::platform::GlyphAtlasFile;

TEST(Font, MeasuresLatinAndCyrillicWithoutAWindow) {
    Font& f = Font::Default();
    ASSERT_TRUE(f.loaded()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    EXPECT_EQ(f.MeasureText("", 24), 0.0f);
    const float w24 = f.MeasureText("Place", 24), w48 = f.MeasureText("Place", 48);
    EXPECT_GT(w24, 30.0f);
    EXPECT_NEAR(w48, 2 * w24, 1.0f);
    EXPECT_GT(f.MeasureText("WWWW", 24), f.MeasureText("iiii", 24));
    // Cyrillic letters are real glyphs, not the fallback '?'.
    EXPECT_GT(f.MeasureText("Ж", 24), f.MeasureText("?", 24) * 1.2f);
    EXPECT_NE(f.MeasureText("Счёт", 24), f.MeasureText("????", 24));
    // Lines: the widest counts, the height grows by a line each.
    auto one = f.MeasureBlock("Score", 20), two = f.MeasureBlock("Score\nSc", 20);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_NEAR(two.y - one.y, f.LineHeight(20), 1e-3f);
    EXPECT_GT(f.Ascent(20), 0.0f);
    EXPECT_LT(f.Descent(20), 0.0f);
}

TEST(Font, BrokenUtf8GivesReplacementCharactersAndGoesOn) {
    struct Case {
        std::string text;
        std::vector<uint32_t> codepoints;
    };
    const Case cases[] = {
        {"ab", {'a', 'b'}},
        {"\xD0\x96", {0x416}},                      // Ж
        {"\xE2\x82\xAC!", {0x20AC, '!'}},           // €!
        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},          // a byte that starts nothing
        {"\xD0", {0xFFFD}},                         // cut short
        {"\xE2\x28\xA1", {0xFFFD, '(', 0xFFFD}},    // bad continuation
    };
    for (const auto& c : cases) EXPECT_EQ(Font::DecodeUtf8(c.text), c.codepoints) << c.text;
}

TEST(Font, LayoutAlignsLinesAboutTheOrigin) {
    Font& f = Font::Default();
    ASSERT_TRUE(f.loaded());
    auto left = f.Layout("Hex", 32, 0.0f), centre = f.Layout("Hex", 32, 0.5f), right = f.Layout("Hex\nmoor", 32, 1.0f);
    ASSERT_EQ(left.size(), 3u);
    ASSERT_EQ(centre.size(), 3u);
    // Glyph boxes carry the distance field's padding around the ink.
    const float pad = Font::kPadding * 32.0f / Font::kBakeSize + 1.0f;
    EXPECT_GE(left.front().box.x, -pad);
    const float width = f.MeasureText("Hex", 32);
    EXPECT_NEAR(centre.front().box.x, left.front().box.x - width / 2, 1e-3f);
    // Right-aligned: every line ends at x = 0; the second line sits one line lower.
    ASSERT_EQ(right.size(), 7u);
    EXPECT_LE(right[2].box.x + right[2].box.z, pad);
    EXPECT_LE(right[6].box.x + right[6].box.z, pad);
    EXPECT_GT(right[6].box.x + right[6].box.z, 0.0f);
    EXPECT_NEAR(right[3].box.y - right[0].box.y, -f.LineHeight(32), 6.0f);
    for (const auto& q : left) {
        EXPECT_GT(q.uv.z, q.uv.x);
        EXPECT_LT(q.uv.y, 1.0001f);
    }
}

TEST(Font, WrapBreaksBetweenWordsWithinTheWidth) {
    Font& f = Font::Default();
    auto lines = [](const std::string& s) {
        std::vector<std::string> out(1);
        for (char c : s) {
            if (c == '\n') out.emplace_back();
            else out.back() += c;
        }
        return out;
    };
    const std::string text = "Счёт the river runs past the mill and the old town gate before it reaches the lake";
    const float width = 160;
    const std::string wrapped = f.Wrap(text, 20, width);
    auto ls = lines(wrapped);
    EXPECT_GT(ls.size(), 3u);
    std::string joined;
    for (const auto& l : ls) {
        EXPECT_LE(f.MeasureText(l, 20), width) << l;
        EXPECT_FALSE(l.empty());
        EXPECT_NE(l.front(), ' ');
        joined += (joined.empty() ? "" : " ") + l;
    }
    EXPECT_EQ(joined, text) << "only spaces turn into breaks; words stay whole";
    // Breaks already there stay; text that fits is left alone; a word wider than the line is cut
    // between letters, each piece within the width.
    EXPECT_EQ(f.Wrap("Play\nQuit", 20, 500), "Play\nQuit");
    EXPECT_EQ(f.Wrap("", 20, 100), "");
    for (const auto& l : lines(f.Wrap("Donaudampfschifffahrtsgesellschaft", 20, 60))) {
        EXPECT_LE(f.MeasureText(l, 20), 60.0f) << l;
        EXPECT_FALSE(l.empty());
    }
    // Narrower than a letter: one letter a line, never an endless loop or an empty line.
    EXPECT_EQ(f.Wrap("abc", 20, 1), "a\nb\nc");
}

TEST(Font, RefusesFilesThatAreNoFontAndStillMeasures) {
    const TempDir temp;
    const std::filesystem::path dir = temp.path();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty.ttf", ""}, {"short.ttf", "\x01"}, {"text.ttf", std::string(4096, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        Font f;
        EXPECT_FALSE(f.LoadFile((dir / c.name).string()));
        EXPECT_FALSE(f.loaded());
        EXPECT_GT(f.MeasureText("Place", 24), 0.0f) << "sizes are estimated without a font";
    }
    Font missing;
    EXPECT_FALSE(missing.LoadFile((dir / "missing.ttf").string()));
}

TEST(Font, AFontMovedElsewhereStillReadsItsFile) {
    Font loaded;
    ASSERT_TRUE(loaded.LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    const float width = loaded.MeasureText("Счёт", 24);
    Font moved = std::move(loaded);
    ASSERT_TRUE(moved.loaded());
    EXPECT_FLOAT_EQ(moved.MeasureText("Счёт", 24), width);
    EXPECT_FLOAT_EQ(moved.MeasureText("Ж", 24), Font::Default().MeasureText("Ж", 24));
}

// Baked glyphs kept in a file come back as they were for the same font, and a file made from another
// key, cut short or with a byte changed is refused whole: the font is left as it was.
TEST(Font, KeptGlyphsComeBackOnlyWhole) {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    Font baked;
    ASSERT_TRUE(baked.LoadFile(path));
    const auto placed = baked.Layout("Place Ж", 24);
    const uint64_t key = GlyphAtlasFile::Key(baked);
    const std::string file = GlyphAtlasFile::Write(baked, key);

    Font taken;
    ASSERT_TRUE(taken.LoadFile(path));
    EXPECT_EQ(GlyphAtlasFile::Key(taken), key);
    ASSERT_TRUE(GlyphAtlasFile::Read(taken, file, key));
    EXPECT_EQ(taken.atlas(), baked.atlas());
    const uint64_t version = taken.atlasVersion();
    const auto again = taken.Layout("Place Ж", 24);
    EXPECT_EQ(taken.atlasVersion(), version) << "a kept glyph was baked again";
    ASSERT_EQ(again.size(), placed.size());
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].box, placed[i].box);
        EXPECT_EQ(again[i].uv, placed[i].uv);
    }

    std::string changed = file;
    changed[changed.size() / 2] ^= 0x40;
    const std::string refused[] = {file.substr(0, file.size() - 1), changed, file.substr(0, 20), ""};
    for (const std::string& bytes : refused) {
        Font fresh;
        ASSERT_TRUE(fresh.LoadFile(path));
        EXPECT_FALSE(GlyphAtlasFile::Read(fresh, bytes, key)) << bytes.size() << " bytes";
        EXPECT_EQ(fresh.atlasVersion(), Font().atlasVersion() + 1) << "a refused file changed the font";
    }
    Font other;
    ASSERT_TRUE(other.LoadFile(path));
    EXPECT_FALSE(GlyphAtlasFile::Read(other, file, key + 1));
}

// The atlas holds the rows its glyphs take and grows with them, keeping what was baked; an atlas that
// fills up starts over at its first rows.
TEST(Font, TheAtlasGrowsByTheRowsInUse) {
    auto utf8 = [](uint32_t cp) {
        std::string s;
        if (cp < 0x80) s += static_cast<char>(cp);
        else {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return s;
    };
    Font font;
    ASSERT_TRUE(font.LoadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto rowsHeld = [&] { return font.atlas().size() / Font::kAtlasSize; };
    EXPECT_EQ(rowsHeld(), static_cast<size_t>(font.atlasRowsUsed()));
    const Font::Quad first = font.Layout("W", 24).at(0);
    auto firstInk = [&] {
        int ink = 0;
        const int x0 = static_cast<int>(first.uv.x * Font::kAtlasSize), y0 = static_cast<int>(first.uv.y * Font::kAtlasSize);
        const int x1 = static_cast<int>(first.uv.z * Font::kAtlasSize), y1 = static_cast<int>(first.uv.w * Font::kAtlasSize);
        for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x) ink += font.atlas()[static_cast<size_t>(y) * Font::kAtlasSize + x] > 128;
        return ink;
    };
    const int ink = firstInk();
    EXPECT_GT(ink, 0);
    std::string many;
    for (uint32_t cp = 0x21; cp < 0x250; ++cp) many += utf8(cp);
    font.Layout(many, 24);
    EXPECT_GT(font.atlasRowsUsed(), 100);
    EXPECT_LT(font.atlasRowsUsed(), Font::kAtlasSize);
    EXPECT_EQ(rowsHeld(), static_cast<size_t>(font.atlasRowsUsed()));
    EXPECT_EQ(firstInk(), ink) << "a glyph baked before the atlas grew was lost";
    for (uint32_t cp = 0x370; cp < 0x530; ++cp) many += utf8(cp);
    font.Layout(many, 24);  // more than one atlas holds: it starts over on the way
    EXPECT_EQ(rowsHeld(), static_cast<size_t>(font.atlasRowsUsed()));
}
