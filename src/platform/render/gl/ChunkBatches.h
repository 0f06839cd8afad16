#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/MergedInstance.h"

namespace hexmoor::platform {

class GpuMeshCache;
class MaterialTable;
class MeshRenderer;
class TextureCache;
struct CameraView;
struct GpuMesh;

// The static meshes (StaticMeshChunks) in instance buffers kept on the GPU: one buffer per group of
// instances drawn alike (mesh, layer, size band of the level of detail), holding the instances of
// every chunk in the chunks' spatial order. A chunk whose version moved is packed again and the
// buffers of the groups it touches uploaded again; nothing else is sent. Each camera culls whole
// chunks against its frustum, picks each chunk's level of detail by its nearest distance, and draws
// runs of neighbouring visible chunks of a group in one call.
class ChunkBatches {
public:
    struct Run {
        GpuMesh* mesh;
        GLuint buffer;
        size_t first, count;  // instances in the buffer
        glm::vec3 lo, hi;     // the bounds of its chunks
        uint64_t revision;    // changes whenever the buffer is uploaded again
    };

    void Release();
    // Brings the buffers up to date and lists the runs this camera draws. Static renderers the
    // one-draw path cannot take go to `others`, when their chunk is in view, for the general path.
    void Gather(const CameraView& view, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures,
                std::vector<MeshRenderer*>& others, Renderer::Stats& stats);
    const std::vector<Run>& runs() const { return runs_; }

private:
    // Instances of a group are drawn where the object's size on screen in pixels, `size` times the
    // chunk's pixels per unit, lies in [lo, hi).
    struct GroupKey {
        uint64_t mesh;
        int layer;
        float lo, hi, size;
        bool operator==(const GroupKey& o) const {
            return mesh == o.mesh && layer == o.layer && lo == o.lo && hi == o.hi && size == o.size;
        }
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& k) const;
    };
    struct Part {
        uint32_t chunk;
        size_t first, count;
    };
    struct Group {
        GroupKey key;
        MeshPtr mesh;  // held while the group has instances
        GLuint buffer = 0;
        std::vector<Part> parts;  // in the chunks' spatial order
        bool dirty = false;
        uint64_t revision = 0;
    };
    struct ChunkState {
        uint64_t drawn = 0;  // the chunk's version packed
        glm::vec3 centre{0.0f};
        glm::vec3 half{-1.0f};  // half the bounding box; < 0: nothing in it
        size_t members = 0;
        std::vector<std::pair<uint32_t, std::vector<MergedInstance>>> lists;  // by group
        std::vector<MeshRenderer*> others;
    };

    void Pack(uint32_t chunk, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures);
    void Add(ChunkState& state, const GroupKey& key, const MeshPtr& mesh, const MergedInstance& instance);
    void Upload(Group& g);

    std::vector<ChunkState> chunks_;
    std::vector<Group> groups_;
    std::unordered_map<GroupKey, uint32_t, GroupKeyHash> groupIndex_;
    uint64_t tableGeneration_ = 0;
    bool repackAll_ = false;
    uint64_t uploads_ = 0;
    std::vector<float> pixelsPerUnit_;  // this camera's, per chunk; 0: out of view
    std::vector<MergedInstance> staging_;
    std::vector<Run> runs_;
};

}  // namespace hexmoor::platform
