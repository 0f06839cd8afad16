#include "platform/render/gl/TextureCache.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/TextureLibrary.h"

namespace hexmoor::platform {

void TextureCache::Initialize() {
    glGenTextures(1, &font_);
    glBindTexture(GL_TEXTURE_2D, font_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    fontVersion_ = 0;

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void TextureCache::Release() {
    for (auto& [_, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
    missing_.clear();
    for (GLuint* t : {&surfaceArray_, &font_, &white_}) {
        if (*t) glDeleteTextures(1, t);
        *t = 0;
    }
    surfaceLayer_.clear();
    libraryVersion_ = 0;
}

void TextureCache::Sync() {
    if (libraryVersion_ == TextureLibrary::version()) return;
    libraryVersion_ = TextureLibrary::version();
    for (auto& [_, t] : textures_)
        if (t) glDeleteTextures(1, &t);
    textures_.clear();
    missing_.clear();
    BuildSurfaceArray();
}

void TextureCache::BuildSurfaceArray() {
    surfaceLayer_.clear();
    if (surfaceArray_) glDeleteTextures(1, &surfaceArray_);
    const auto names = TextureLibrary::SurfaceNames();
    const int size = TextureLibrary::kSurfaceSize;
    glGenTextures(1, &surfaceArray_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, static_cast<GLsizei>(std::max<size_t>(names.size(), 1)), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (size_t i = 0; i < names.size(); ++i) {
        PixelImage img = TextureLibrary::Generate(names[i]);
        if (img.width != size || img.height != size) continue;
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
        surfaceLayer_[names[i]] = static_cast<int>(i);
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

int TextureCache::SurfaceLayer(const std::string& name) const {
    auto it = surfaceLayer_.find(name);
    return it == surfaceLayer_.end() ? -1 : it->second;
}

GLuint TextureCache::Texture(const std::string& name) {
    if (name.empty()) return 0;
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    PixelImage img = TextureLibrary::Generate(name);
    GLuint t = 0;
    if (img.empty()) {
        if (missing_.insert(name).second) Log::Warning("Renderer: no texture named '" + name + "'; drawn plain");
    } else {
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // bilinear: half the cost in software
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    textures_.emplace(name, t);
    return t;
}

GLuint TextureCache::font() {
    Font& f = Font::Default();
    if (f.atlasVersion() != fontVersion_) {
        fontVersion_ = f.atlasVersion();
        glBindTexture(GL_TEXTURE_2D, font_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, Font::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, f.atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    return font_;
}

}  // namespace hexmoor::platform
