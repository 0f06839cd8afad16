#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

struct CameraView;
struct GpuMesh;

// The sun's shadow map for one camera: the depth of the opaque meshes the camera draws, seen along
// the light, over the part of the scene the camera sees (so the map's texels go where they show).
// The mapped square keeps its size in steps and its place on whole texels while the camera moves, so
// shadow edges do not crawl. Receivers read it through the view's `shadow` and texture unit kUnit.
// While neither the casters nor the square change (a still camera over a still board), the map of
// the last frame is kept instead of drawn again.
class ShadowPass {
public:
    // A run of instances of one mesh's index range, each beginning with its model matrix, `stride`
    // bytes apart: in memory, or in a GPU buffer from instance `first` on (bounded by [lo, hi], with a
    // revision that changes whenever the buffer's content does).
    struct Caster {
        const GpuMesh* mesh;
        size_t firstIndex, indexCount;
        const void* instances;
        GLuint buffer;
        size_t first, stride, count;
        glm::vec3 lo, hi;
        uint64_t revision;

        static Caster InMemory(const GpuMesh* mesh, size_t firstIndex, size_t indexCount, const void* instances, size_t stride,
                               size_t count) {
            return {mesh, firstIndex, indexCount, instances, 0, 0, stride, count, glm::vec3(0.0f), glm::vec3(0.0f), 0};
        }
        // The whole mesh.
        static Caster OnGpu(const GpuMesh* mesh, GLuint buffer, size_t first, size_t stride, size_t count, glm::vec3 lo, glm::vec3 hi,
                            uint64_t revision);
    };
    static constexpr int kUnit = 3;
    static constexpr int kSize = 1024;  // texels on a side
    // A coarse map of the same square on kContactUnit: one filtered lookup in it is a wide blur of
    // what stands over a point, for the soft shade of the ground round the foot of things.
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
    void Forget() { drawn_ = false; }

private:
    // What one draw of the map drew: the same again needs no drawing.
    struct Drawn {
        const GpuMesh* mesh;
        uint64_t version;
        size_t firstIndex, indexCount;
        GLuint buffer;
        size_t first, count;
        uint64_t revision;
        bool operator==(const Drawn& o) const {
            return mesh == o.mesh && version == o.version && firstIndex == o.firstIndex && indexCount == o.indexCount &&
                   buffer == o.buffer && first == o.first && count == o.count && revision == o.revision;
        }
    };
    struct Map {
        GLuint fbo = 0, texture = 0;
        int size = 0;
        bool Create(int texels);
        void Release();
    };
    // False when the maps already hold these casters from this square.
    bool Changed(const std::vector<Caster>& casters, const glm::mat4& lightViewProj);
    void Draw(const std::vector<Caster>& casters, const glm::mat4& lightViewProj, Renderer::Stats& stats);
    void DrawCasters(const std::vector<Caster>& casters, Renderer::Stats& stats);

    ShaderProgram depth_;
    Map sharp_, contact_;
    GLuint modelVbo_ = 0;
    std::vector<glm::mat4> models_, drawnModels_;
    std::vector<Drawn> runs_, drawnRuns_;
    glm::mat4 drawnSquare_{0.0f};
    bool drawn_ = false;
};

}  // namespace hexmoor::platform
