#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/ChunkBatches.h"
#include "platform/render/gl/GpuMesh.h"
#include "platform/render/gl/MaterialTable.h"
#include "platform/render/gl/MergedInstance.h"

namespace hexmoor::platform {

class GpuMeshCache;
class MeshRenderer;
class TextureCache;
struct CameraView;

// Sorts the meshes one camera sees into draws: opaque submeshes instanced by material and mesh,
// whole meshes of opaque surfaces in one draw each (their slots' materials packed per instance), and
// transparent submeshes one by one from far to near. Culls by the view and by size on the screen.
// Static meshes come from the chunks' buffers kept on the GPU (ChunkBatches); only the dynamic ones
// are walked each frame. Its lists are kept between frames so their memory is reused.
class MeshBatcher {
public:
    struct Instance {
        glm::mat4 model;
        glm::vec4 tint;
    };
    struct Draw {
        GpuMesh* mesh;
        size_t submesh;
        const Material* material;
        size_t first, count;  // into instances()
        bool casts;           // casts the sun's shadows
    };
    struct MergedBatch {
        GpuMesh* mesh = nullptr;
        bool casts = true;
        std::vector<MergedInstance> list;
    };
    bool Initialize();
    void Release();
    void Gather(const CameraView& view, GpuMeshCache& meshes, const TextureCache& textures, Renderer::Stats& stats);

    // The opaque draws (by material, then mesh) and after them the transparent ones.
    const std::vector<Draw>& draws() const { return draws_; }
    size_t opaqueDraws() const { return opaqueDraws_; }
    const std::vector<Instance>& instances() const { return instances_; }
    size_t mergedCount() const { return usedMerged_; }
    const MergedBatch& merged(size_t i) const { return mergedBatches_[i]; }
    // The materials the packed slots number.
    MaterialTable& materials() { return materials_; }
    // The static meshes' one-draw runs.
    const std::vector<ChunkBatches::Run>& chunkRuns() const { return chunks_.runs(); }
    const std::vector<ChunkBatches::Run>& coarseChunkRuns() const { return chunks_.coarseRuns(); }

private:
    struct BatchKey {
        uint64_t mesh;
        size_t submesh;
        const Material* material;
        bool casts;
        bool operator==(const BatchKey& o) const {
            return mesh == o.mesh && submesh == o.submesh && material == o.material && casts == o.casts;
        }
        bool operator<(const BatchKey& o) const {
            if (material != o.material) return material < o.material;
            if (mesh != o.mesh) return mesh < o.mesh;
            if (submesh != o.submesh) return submesh < o.submesh;
            return casts < o.casts;
        }
    };
    struct BatchKeyHash {
        size_t operator()(const BatchKey& k) const {
            size_t h = std::hash<uint64_t>()(k.mesh);
            h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            return h ^ (k.submesh * 0x100000001b3ull) ^ (k.casts ? 0x5bd1e995ull : 0);
        }
    };
    struct OpaqueBatch {
        BatchKey key;
        GpuMesh* mesh = nullptr;
        std::vector<Instance> list;
    };
    struct TransparentItem {
        float distance;
        GpuMesh* mesh;
        size_t submesh;
        const Material* material;
        size_t instance;
    };
    // Where a renderer's mesh stands this frame.
    struct Placed {
        GpuMesh* mesh;
        uint64_t meshId;
        glm::mat4 model;
        glm::vec3 centre;
    };

    void Reset();
    void Add(MeshRenderer& r, const CameraView& view, GpuMeshCache& meshes, const TextureCache& textures, Renderer::Stats& stats);
    // False when the renderer is out of view or too small; swaps in its far mesh when small.
    bool Place(MeshRenderer& r, const CameraView& view, GpuMeshCache& meshes, Placed& placed, Renderer::Stats& stats);
    void AddMerged(const Placed& p, bool casts, const MergedInstance& instance);
    void AddSubmeshes(const MeshRenderer& r, const Placed& p, const CameraView& view);
    void BuildDraws();

    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex_;
    std::vector<OpaqueBatch> batches_;
    size_t usedBatches_ = 0;
    std::vector<size_t> batchOrder_;
    std::unordered_map<uint64_t, size_t> mergedIndex_;  // by mesh id and whether it casts shadows
    std::vector<MergedBatch> mergedBatches_;
    size_t usedMerged_ = 0;
    MaterialTable materials_;
    ChunkBatches chunks_;
    std::vector<MeshRenderer*> staticOthers_;
    std::vector<TransparentItem> transparent_;
    std::vector<Instance> transparentInstances_;
    std::vector<Draw> draws_;
    size_t opaqueDraws_ = 0;
    std::vector<Instance> instances_;
};

}  // namespace hexmoor::platform
