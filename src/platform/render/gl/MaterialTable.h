#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Material.h"

namespace hexmoor::platform {

struct GpuMesh;
class MeshRenderer;
class TextureCache;

// The materials of the one-draw path by number, one texture row of two texels each (the colours
// packed to 8 bits a channel, so a material whose colours leave [0, 1] takes the general path), kept
// between frames so that
// instance buffers kept on the GPU keep their numbers. The rows are uploaded every frame (materials
// change in place, as a change of season does). The numbering starts afresh, bumping `generation`,
// when the table is full or a numbered material no longer fits the path; whoever keeps numbers then
// packs them again.
class MaterialTable {
public:
    static constexpr int kCapacity = 256;

    bool Initialize();
    void Release();

    // Before a frame's packing: starts afresh when needed.
    void Check(const TextureCache& textures);
    // The slots' material numbers packed for a renderer drawing `mesh`; false when a slot needs the
    // general path (transparent, two-sided, a texture outside the surface array, the table full).
    bool Pack(const MeshRenderer& r, const GpuMesh& mesh, const TextureCache& textures, glm::vec2& packed);
    // Sends the rows to the GPU (after the frame's packing).
    void Upload(const TextureCache& textures);

    GLuint texture() const { return texture_; }
    uint64_t generation() const { return generation_; }

private:
    static bool Fits(const Material& m, const TextureCache& textures);
    void Clear();

    GLuint texture_ = 0;
    std::unordered_map<const Material*, int> index_;
    std::vector<MaterialPtr> list_;  // held, so a number never outlives its material
    std::vector<glm::vec4> rows_;
    uint64_t generation_ = 1;
    int64_t checksSinceClear_ = 0;
};

}  // namespace hexmoor::platform
