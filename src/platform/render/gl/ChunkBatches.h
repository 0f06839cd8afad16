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
// instances drawn alike (mesh, layer, size band of the level of detail, casting shadows or not),
// holding the instances of every chunk in the chunks' spatial order, each chunk in a slice of its
// own. A chunk whose version moved is packed again and only its slices are sent again while they
// have room; when one outgrows its slice, or chunks come or go, the group's buffer is laid out and
// sent anew, with spare room in the slices of chunks that grew. Spare room is filled with instances
// that draw nothing (of no size), so that neighbouring slices still draw in one call. Each camera culls whole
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
        bool casts;           // casts the sun's shadows
        bool coarse;          // the objects' least detail: drawn into the coarse shadow map too
    };

    void Release();
    // Brings the buffers up to date and lists the runs this camera draws. Static renderers the
    // one-draw path cannot take go to `others`, when their chunk is in view, for the general path.
    void Gather(const CameraView& view, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures,
                std::vector<MeshRenderer*>& others, Renderer::Stats& stats);
    const std::vector<Run>& runs() const { return runs_; }
    // The runs the shadow pass's coarse map alone draws: the least detail of what the camera sees in
    // more (the tiles' flat far meshes of near chunks). That map takes every chunk in view as a far
    // camera would see it, without the details that vanish with distance: too fine for its texels.
    const std::vector<Run>& coarseRuns() const { return coarseRuns_; }

private:
    // Instances of a group are drawn where the object's size on screen in pixels, `size` times the
    // chunk's pixels per unit, lies in [lo, hi).
    struct GroupKey {
        uint64_t mesh;
        int layer;
        float lo, hi, size;
        bool casts;
        bool operator==(const GroupKey& o) const {
            return mesh == o.mesh && layer == o.layer && lo == o.lo && hi == o.hi && size == o.size && casts == o.casts;
        }
    };
    struct GroupKeyHash {
        size_t operator()(const GroupKey& k) const;
    };
    struct Part {
        uint32_t chunk;
        size_t first, count, room;  // room >= count instances from first on are the chunk's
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
        bool fresh = false;  // packed since the buffers were last brought up to date
    };

    void Pack(uint32_t chunk, GpuMeshCache& meshes, MaterialTable& table, const TextureCache& textures);
    void Add(ChunkState& state, const GroupKey& key, const MeshPtr& mesh, const MergedInstance& instance);
    void Upload(Group& g, Renderer::Stats& stats);
    // Sends a slice: `list` and room - list.size() instances that draw nothing after it.
    void Send(const Part& p, const std::vector<MergedInstance>& list, Renderer::Stats& stats);

    std::vector<ChunkState> chunks_;
    std::vector<Group> groups_;
    std::unordered_map<GroupKey, uint32_t, GroupKeyHash> groupIndex_;
    uint64_t tableGeneration_ = 0;
    bool repackAll_ = false;
    uint64_t uploads_ = 0;
    std::vector<float> pixelsPerUnit_;  // this camera's, per chunk; 0: out of view
    std::vector<MergedInstance> staging_;
    std::vector<std::pair<uint32_t, const std::vector<MergedInstance>*>> lists_;  // one group's, by chunk
    std::vector<Part> laid_;
    std::vector<int32_t> partOf_;  // by chunk, while laying out: its part before, or -1
    std::vector<Run> runs_, coarseRuns_;
};

}  // namespace hexmoor::platform
