#pragma once
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/MeshBatcher.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

class TextureCache;
struct CameraView;

// Draws a camera's meshes as the batcher sorted them: the opaque draws, then the one-draw meshes
// (dynamic ones from this frame's buffer, static ones from their chunks' buffers), then the
// transparent draws blended over them.
class MeshPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);

private:
    // The light, fog and time every mesh program reads.
    static void SetScene(ShaderProgram& program, const CameraView& view);
    void DrawGeneral(const MeshBatcher& batches, size_t from, size_t to, TextureCache& textures, Renderer::Stats& stats);
    void BindMaterial(const Material& m, TextureCache& textures);
    void DrawMerged(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);
    // One instanced draw of `count` one-draw instances from `first` in `buffer`.
    static void DrawInstances(const GpuMesh& mesh, GLuint buffer, size_t first, size_t count, Renderer::Stats& stats);

    ShaderProgram mesh_, merged_;
    GLuint instanceVbo_ = 0, mergedVbo_ = 0;
    std::vector<MergedInstance> mergedInstances_;
};

}  // namespace hexmoor::platform
