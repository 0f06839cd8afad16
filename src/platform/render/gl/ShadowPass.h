#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderVariant.h"

namespace hexmoor::platform {

struct CameraView;
struct GpuMesh;

// The sun's shadow map for one camera: the depth of the opaque meshes the camera draws, seen along
// the light, over the part of the scene the camera sees (so the map's texels go where they show).
// The mapped square keeps its size in steps and its place on whole texels while the camera moves, so
// shadow edges do not crawl. Receivers read it through the view's `shadow` and texture unit kUnit.
// The casters kept on the GPU (settled meshes) are drawn into a map of their own, kept while neither
// they nor the square change (the square stays while the view and the settled casters do and what
// moves keeps within the box it was fitted to); the ones in memory (what moves: vehicles, a tile in the hand) are drawn
// over a copy of it, so a car driving over a still board costs a copy and its own few triangles.
class ShadowPass {
public:
    // Which maps a caster is drawn into (bits).
    static constexpr uint8_t kSharpMap = 1, kContactMap = 2, kBothMaps = 3;
    // A run of instances of one mesh's index range, each beginning with its model matrix, `stride`
    // bytes apart: in memory, or in a GPU buffer from instance `first` on (bounded by [lo, hi], with a
    // revision that changes whenever the buffer's content does); drawn into `maps`.
    struct Caster {
        const GpuMesh* mesh;
        size_t firstIndex, indexCount;
        const void* instances;
        GLuint buffer;
        size_t first, stride, count;
        glm::vec3 lo, hi;
        uint64_t revision;
        uint8_t maps;

        static Caster InMemory(const GpuMesh* mesh, size_t firstIndex, size_t indexCount, const void* instances, size_t stride,
                               size_t count) {
            return {mesh, firstIndex, indexCount, instances, 0, 0, stride, count, glm::vec3(0.0f), glm::vec3(0.0f), 0, kBothMaps};
        }
        // The whole mesh.
        static Caster OnGpu(const GpuMesh* mesh, GLuint buffer, size_t first, size_t stride, size_t count, glm::vec3 lo, glm::vec3 hi,
                            uint64_t revision, uint8_t maps = kBothMaps);
    };
    static constexpr int kUnit = 3;
    static constexpr int kSize = 1024;  // texels on a side
    // A coarse map of the same square on kContactUnit: one filtered lookup in it is a wide blur of
    // what stands over a point, for the soft shade of the ground round the foot of things. Its
    // texels are far coarser than the details of things: the static meshes go into it at their least
    // detail (kContactMap), which spares the driver most of their triangles.
    static constexpr int kContactUnit = 4;
    static constexpr int kContactSize = 64;
    static constexpr float kMinSize = 16.0f;  // world units on a side, at the least

    bool Initialize();
    void Release();
    // Draws the map when the view's sun casts shadows and something does, filling `view.shadow`
    // (strength 0 otherwise); leaves the map bound on kUnit either way.
    void Render(CameraView& view, const std::vector<Caster>& casters, Renderer::Stats& stats);

    // The sun's view and projection fitted to the part of the box [lo, hi] (world) that `view`
    // sees, with the world size of one texel (and the depth of one world unit); false when the view
    // sees none of the box.
    static bool Fit(const CameraView& view, glm::vec3 lo, glm::vec3 hi, glm::mat4& lightViewProj, float& texelWorld,
                    float* depthPerWorld = nullptr);
    // The next map is drawn whatever it holds (GPU meshes were freed: a new one may take an old address).
    void Forget() { settled_.valid = moving_.valid = false; }

private:
    // What one draw of the map drew: the same again needs no drawing.
    struct Drawn {
        const GpuMesh* mesh;
        uint64_t version;
        size_t firstIndex, indexCount;
        GLuint buffer;
        size_t first, count;
        uint64_t revision;
        uint8_t maps;
        bool operator==(const Drawn& o) const {
            return mesh == o.mesh && version == o.version && firstIndex == o.firstIndex && indexCount == o.indexCount &&
                   buffer == o.buffer && first == o.first && count == o.count && revision == o.revision && maps == o.maps;
        }
    };
    struct Map {
        GLuint fbo = 0, texture = 0;
        int size = 0;
        bool Create(int texels);
        void Release();
    };
    // What a pair of maps holds.
    struct Content {
        std::vector<Drawn> runs;
        std::vector<glm::mat4> models;
        glm::mat4 square{0.0f};
        bool valid = false;
        bool operator==(const Content& o) const { return valid && o.valid && square == o.square && runs == o.runs && models == o.models; }
    };
    // The casters on the GPU (onGpu) or in memory, as drawn from this square.
    static void Describe(const std::vector<Caster>& casters, bool onGpu, const glm::mat4& lightViewProj, Content& into);
    // Draws into `maps` (sharp, contact) the casters on the GPU or those in memory; `keep` leaves
    // the maps' depth as it is (a copy of the settled map) instead of clearing it.
    void Draw(Map* const (&maps)[2], const std::vector<Caster>& casters, bool onGpu, bool keep, const glm::mat4& lightViewProj,
              Renderer::Stats& stats);
    // The casters on the GPU or in memory that go into `map` (a bit of Caster::maps).
    void DrawCasters(const std::vector<Caster>& casters, bool onGpu, uint8_t map, Renderer::Stats& stats);
    void Bind(const Map& sharp, const Map& contact) const;
    // The maps are made for the first world drawn, not with the renderer: the start's first frame
    // has none. False (logged once) where the driver cannot make them: no shadows then.
    bool MakeMaps();

    ShaderVariant depth_{"depth.vert", "depth.frag"};  // linked with the first shadows drawn
    Map sharp_, contact_;           // the settled casters
    Map movingSharp_, movingContact_;  // a copy of those with the moving casters drawn over it
    GLuint modelVbo_ = 0;
    bool mapsFailed_ = false;
    Content wanted_, settled_, moving_;
    // What the square was last fitted to: the camera's view and the casters' box.
    struct Fitted {
        glm::mat4 view{0.0f};
        glm::vec3 lo{0.0f}, hi{0.0f};
        float texelWorld = 0.0f, depthPerWorld = 0.0f;
    } fitted_;
};

}  // namespace hexmoor::platform
