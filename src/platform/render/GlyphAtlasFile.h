#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace hexmoor::platform {

class Font;

// The glyphs a font has baked and their atlas, as a file of the cache directory: a start that finds
// them valid for its font takes them instead of baking every distance field again (the slowest part
// of a glyph). Nothing is trusted: a file of another font, of other bake settings, cut short or
// damaged is refused whole and the glyphs are baked as before.
class GlyphAtlasFile {
public:
    // What the file must have been made from: the font's bytes and the bake settings.
    static uint64_t Key(const Font& font);
    static std::string Write(const Font& font, uint64_t key);
    // Replaces the font's glyphs and atlas with the file's; false (the font untouched) for a file
    // that is not one made from `key`.
    static bool Read(Font& font, std::string_view bytes, uint64_t key);
    // Where the default font's glyphs are kept.
    static std::string DefaultPath();
};

}  // namespace hexmoor::platform
