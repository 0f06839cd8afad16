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
// The casters kept on the GPU (settled meshes) are drawn into the map, kept while neither they nor
// the square change (the square stays while the view and the settled casters do and what moves keeps
// within the box it was fitted to); the ones in memory (what moves: vehicles, a tile in the hand) are
// drawn over it, the texels their bounds cover kept aside first and put back before they are drawn
// again, so a car driving over a still board costs two small copies and its own few triangles, and
// the driver holds one map, not a second for what moves.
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
    void Forget() {
        settled_.valid = moving_.valid = false;
        for (Patch& p : patches_) p.held = false;
    }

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
    // Texels [x0, x1) x [y0, y1) of a map.
    struct TexelRect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // What the moving casters were drawn over in a map, kept in a map of its own from its corner.
    struct Patch {
        Map copy;
        TexelRect rect;
        bool held = false;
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
    // Draws into the maps the casters on the GPU or those in memory; `within` (the light's clip
    // space, x and y) keeps them to the texels under it, over what the maps hold; none clears them.
    void Draw(const std::vector<Caster>& casters, bool onGpu, const glm::vec4* within, const glm::mat4& lightViewProj,
              Renderer::Stats& stats);
    static TexelRect Texels(const Map& map, const glm::vec4& clip);
    // Keeps aside the texels of `clip` in both maps; puts back what was kept.
    void Save(const glm::vec4& clip);
    void Restore();
    // The casters on the GPU or in memory that go into `map` (a bit of Caster::maps).
    void DrawCasters(const std::vector<Caster>& casters, bool onGpu, uint8_t map, Renderer::Stats& stats);
    void Bind() const;
    // The maps are made for the first world drawn, not with the renderer: the start's first frame
    // has none. False (logged once) where the driver cannot make them: no shadows then.
    bool MakeMaps();

    ShaderVariant depth_{"depth.vert", "depth.frag"};  // linked with the first shadows drawn
    Map sharp_, contact_;
    Patch patches_[2];  // of sharp_, contact_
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
