/*
 * Makes GL textures from the texture library's pictures and the font's glyph atlas, and keeps them
 * in step with both. Two syncs compare the library's version with the one last seen. One drops
 * single textures whose stamp changed, to be remade when next asked for by name; the other gives
 * each surface a layer in one shared array and repaints the layers that changed. The font texture
 * follows the atlas by its own version and grows in height. All of it issues GL calls, so a
 * context must be current, and Initialize comes before the first use of the font or white texture.
 */
#include "platform/render/gl/TextureCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/TextureLibrary.h"

namespace hexmoor::platform {

namespace {
constexpr int kFirstFontRows = 128;
}  // namespace

// The font texture gets no storage here: with fontRows_ at 0, the first upload in font() allocates
// it.
void TextureCache::Initialize() {
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    fontVersion_ = 0;
    fontRows_ = 0;

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter reads mipmaps, and with level 0 alone the texture would be
    // incomplete, so a filter without mipmaps is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Handles and versions go back to 0, so a second call deletes nothing and the next sync starts
// from scratch. The font's version and height are reset by Initialize instead.
void TextureCache::Release() {
    ForgetTextures();
    for (GLuint* t : {&surfaceArray_, &font_, &white_}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    layers_.clear();
    layersUsed_ = layerCapacity_ = 0;
    libraryVersion_ = surfacesVersion_ = 0;
}

void TextureCache::ForgetTextures() {
    for (auto& [_, made] : textures_)
        if (made.texture) glDeleteTextures(1, &made.texture);
    textures_.clear();
    missing_.clear();
}

void TextureCache::SyncTextures() {
    if (libraryVersion_ == TextureLibrary::version()) return;
    libraryVersion_ = TextureLibrary::version();
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A stamp that still matches means the picture is unchanged, so its texture stays. For the
        // others the GL name dies here, so callers should ask Texture() again rather than keep a
        // handle across a sync.
        if (it->second.stamp == TextureLibrary::stamp(it->first)) {
            ++it;
            continue;
        }
        if (it->second.texture) glDeleteTextures(1, &it->second.texture);
        it = textures_.erase(it);
    }
    missing_.clear();  // a name warned about may exist now
}

void TextureCache::SyncSurfaces() {
    if (surfacesVersion_ == TextureLibrary::version()) return;
    // All at once on workers, rather than one after the other here.
    TextureLibrary::PaintSurfacesAhead();
    surfacesVersion_ = TextureLibrary::version();
    const auto names = TextureLibrary::SurfaceNames();  // sorted
    // The search relies on the names being sorted. A dropped surface leaves its layer index
    // unused, since layersUsed_ is not lowered: with 10 of 10 layers used, removing one surface
    // and adding another makes 10 + 1 > 10, and the array grows to 11.
    std::erase_if(layers_, [&](const auto& entry) { return !std::binary_search(names.begin(), names.end(), entry.first); });
    const auto fresh = static_cast<size_t>(std::count_if(names.begin(), names.end(), [&](const auto& n) { return !layers_.count(n); }));
    // Without an array yet, or where growing fails, everything is built anew, which also closes
    // the gaps left by dropped surfaces.
    if (!surfaceArray_ || (layersUsed_ + fresh > layerCapacity_ && !GrowSurfaceArray(layersUsed_ + fresh))) {
        BuildSurfaceArray(names);
        return;
    }
    for (const std::string& name : names) {
        auto [it, added] = layers_.try_emplace(name);
        if (added) it->second.index = static_cast<int>(layersUsed_++);
        // A surface registered again is repainted in its own layer, so its index stays the same.
        if (added || it->second.stamp != TextureLibrary::stamp(name)) FillLayer(name, it->second);
    }
}

// Storage for the whole mipmap chain is reserved at once, since the minifying filter needs every
// level to exist and later steps only copy or write into it. A size of 8 would give levels of 8,
// 4, 2 and 1.
GLuint TextureCache::MakeArray(size_t layers) {
    GLuint array = 0;
    glGenTextures(1, &array);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    for (int level = 0, size = TextureLibrary::kSurfaceSize; size >= 1; ++level, size /= 2)
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, static_cast<GLsizei>(layers), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return array;
}

void TextureCache::BuildSurfaceArray(const std::vector<std::string>& names) {
    layers_.clear();
    layersUsed_ = 0;
    // At least one layer, so the array has storage even when there are no surfaces.
    layerCapacity_ = std::max<size_t>(names.size(), 1);
    if (surfaceArray_) glDeleteTextures(1, &surfaceArray_);
    surfaceArray_ = MakeArray(layerCapacity_);
    for (const std::string& name : names) {
        Layer& layer = layers_[name];
        layer.index = static_cast<int>(layersUsed_++);
        FillLayer(name, layer);
    }
}

// Fails before touching anything, so the caller can still rebuild. On success every layer keeps
// its index and layers_ stays valid; the capacity is exactly what was asked for, so the next new
// surface grows the array again.
bool TextureCache::GrowSurfaceArray(size_t layers) {
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_ARB_copy_image")) return false;
    const GLuint grown = MakeArray(layers);
    for (int level = 0, size = TextureLibrary::kSurfaceSize; size >= 1 && layersUsed_ > 0; ++level, size /= 2)
        glCopyImageSubData(surfaceArray_, GL_TEXTURE_2D_ARRAY, level, 0, 0, 0, grown, GL_TEXTURE_2D_ARRAY, level, 0, 0, 0, size, size,
                           static_cast<GLsizei>(layersUsed_));
    glDeleteTextures(1, &surfaceArray_);
    surfaceArray_ = grown;
    layerCapacity_ = layers;
    return true;
}

// The stamp is recorded even when the picture is refused, so a picture of the wrong size is not
// generated again until its entry changes. The layer then stays reserved but unfilled, and
// SurfaceLayer answers -1 for it.
void TextureCache::FillLayer(const std::string& name, Layer& layer) {
    layer.stamp = TextureLibrary::stamp(name);
    const std::vector<PixelImage> levels = TextureLibrary::GenerateMipmapped(name);
    layer.filled = !levels.empty() && levels[0].width == TextureLibrary::kSurfaceSize && levels[0].height == TextureLibrary::kSurfaceSize;
    if (!layer.filled) return;
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray_);
    for (size_t level = 0; level < levels.size(); ++level) {
        const PixelImage& img = levels[level];
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer.index, img.width, img.height, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, img.pixels.data());
    }
}

int TextureCache::SurfaceLayer(const std::string& name) const {
    auto it = layers_.find(name);
    return it == layers_.end() || !it->second.filled ? -1 : it->second.index;
}

// The result is cached even when it is 0, so an unknown name costs one lookup in the library until
// SyncTextures drops the entry.
GLuint TextureCache::Texture(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.texture;
    const uint64_t stamp = TextureLibrary::stamp(name);
    const std::vector<PixelImage> levels = TextureLibrary::GenerateMipmapped(name);
    GLuint t = 0;
    if (levels.empty()) {
        if (missing_.insert(name).second) Log::Warning("Renderer: no texture named '" + name + "'; drawn plain");
    } else {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        for (size_t level = 0; level < levels.size(); ++level) {
            const PixelImage& img = levels[level];
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         img.pixels.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // bilinear: half the cost in software
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    textures_.emplace(name, Made{t, stamp});
    return t;
}

float TextureCache::fontStretch() const {
    return fontRows_ > 0 ? static_cast<float>(Font::kAtlasSize) / static_cast<float>(fontRows_) : 1.0f;
}

GLuint TextureCache::font() {
    Font& f = Font::Default();
    if (f.atlasVersion() != fontVersion_) {
        fontVersion_ = f.atlasVersion();
        glBindTexture(GL_TEXTURE_2D, font_);
        // The texture holds the rows in use, in steps of doubling height: the driver keeps every
        // texel of a texture it makes, and most runs fill a tenth of the atlas.
        if (f.atlasRowsUsed() > fontRows_) {
            // With 300 rows in use and no storage yet, the height goes 128, 256, 512, then is
            // capped at the atlas size.
            fontRows_ = std::max(fontRows_, kFirstFontRows);
            while (fontRows_ < f.atlasRowsUsed()) fontRows_ *= 2;
            fontRows_ = std::min(fontRows_, Font::kAtlasSize);
            // This discards the old texels, which is fine because the upload below rewrites the
            // used rows from row 0.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, fontRows_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        }
        // Rows are one byte per texel and tightly packed; the default alignment of 4 would skew
        // them for a width that is not a multiple of 4. It is set back to the default afterwards.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The rows in use only: a fresh atlas is mostly empty, and a software driver copies every row.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, f.atlasRowsUsed(), GL_RED, GL_UNSIGNED_BYTE, f.atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    return font_;
}

}  // namespace hexmoor::platform
