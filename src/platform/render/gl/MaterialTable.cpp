/*
 * Numbers materials and writes their properties to a float texture, where a material's number is
 * its row. Check may empty the table, Pack hands out numbers as renderers ask for them, and Upload
 * writes the rows in number order. They run in that order: a clear after packing would leave
 * packed numbers pointing at rows given to other materials. The index and the list grow together,
 * and the list's order is the numbering.
 */
#include "platform/render/gl/MaterialTable.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

namespace {
// A full table is cleared at most once in this many checks (one a camera a frame), so a scene with
// more live materials than numbers does not repack every frame (the extra ones take the general
// path meanwhile).
constexpr int64_t kChecksBetweenClears = 300;
constexpr int kTexelsPerMaterial = 2;

// Packed clamps its input, so a colour outside this range would be drawn changed.
bool InUnitRange(const glm::vec3& c) { return glm::all(glm::greaterThanEqual(c, glm::vec3(0.0f))) && glm::all(glm::lessThanEqual(c, glm::vec3(1.0f))); }

// Three 8-bit channels in one float's whole number, exact below 2^24.
float Packed(const glm::vec3& c) {
    // (1, 0.2, 0) becomes 255, 51, 0 and packs to 255 + 51 * 256 = 13311.
    const glm::vec3 q = glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f);
    return q.r + q.g * 256.0f + q.b * 65536.0f;
}
}  // namespace

bool MaterialTable::Initialize() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kTexelsPerMaterial, kCapacity, 0, GL_RGBA, GL_FLOAT, nullptr);
    // Blending two packed numbers would give a meaningless third, so texels are read unfiltered.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return texture_ != 0;
}

void MaterialTable::Release() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    Clear();
}

void MaterialTable::Clear() {
    index_.clear();
    list_.clear();
    ++generation_;
    checksSinceClear_ = 0;
}

bool MaterialTable::Fits(const Material& m, const TextureCache& textures) {
    // The row stores no alpha, so the colour has to be practically opaque.
    if (m.transparent || m.color.a < 0.999f || m.doubleSided) return false;
    if (!InUnitRange(glm::vec3(m.color)) || !InUnitRange(glm::vec3(m.secondaryColor)) || !InUnitRange(m.emission)) return false;
    return m.texture.empty() || textures.SurfaceLayer(m.texture) >= 0;
}

void MaterialTable::Check(const TextureCache& textures) {
    ++checksSinceClear_;
    const bool full = static_cast<int>(list_.size()) >= kCapacity && checksSinceClear_ >= kChecksBetweenClears;
    if (full || std::any_of(list_.begin(), list_.end(), [&](const MaterialPtr& m) { return !Fits(*m, textures); })) Clear();
}

bool MaterialTable::Pack(const MeshRenderer& r, const GpuMesh& g, const TextureCache& textures, glm::vec2& packed) {
    const auto& slots = r.sharedMaterials();
    int idx[6] = {0, 0, 0, 0, 0, 0};
    for (size_t s = 0; s < g.submeshes.size(); ++s) {
        // Submeshes beyond the last slot reuse it: four submeshes with two slots take 0, 1, 1, 1.
        // The caller must ensure at least one slot and, since `idx` holds six, at most six
        // submeshes.
        const MaterialPtr& m = slots[std::min(s, slots.size() - 1)];
        if (!m || !Fits(*m, textures)) return false;
        auto it = index_.find(m.get());
        if (it == index_.end()) {
            // Materials numbered earlier in this call keep their numbers although the renderer is
            // refused.
            if (static_cast<int>(list_.size()) >= kCapacity) return false;
            it = index_.emplace(m.get(), static_cast<int>(list_.size())).first;
            list_.push_back(m);
        }
        idx[s] = it->second;
    }
    // Numbers 3, 7 and 1 give 3 + 1792 + 65536 = 67331; unused places stay 0.
    packed = {static_cast<float>(idx[0] + idx[1] * 256 + idx[2] * 65536), static_cast<float>(idx[3] + idx[4] * 256 + idx[5] * 65536)};
    return true;
}

void MaterialTable::Upload(const TextureCache& textures) {
    if (list_.empty()) return;
    rows_.clear();
    for (const MaterialPtr& m : list_) {
        const int layer = m->texture.empty() ? -1 : textures.SurfaceLayer(m->texture);
        // Lit materials have their specular held at 0 or more, which leaves -1 free to mean unlit.
        rows_.push_back(glm::vec4(Packed(m->color), Packed(m->secondaryColor), Packed(m->emission), m->unlit ? -1.0f : std::max(m->specular, 0.0f)));
        rows_.push_back(glm::vec4(static_cast<float>(layer), m->textureScale, m->flow));
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kTexelsPerMaterial, static_cast<GLsizei>(list_.size()), GL_RGBA, GL_FLOAT, rows_.data());
}

}  // namespace hexmoor::platform
