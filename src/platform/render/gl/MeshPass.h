#pragma once
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/MeshBatcher.h"
#include "platform/render/gl/ShaderVariant.h"

namespace hexmoor::platform {

class TextureCache;
struct CameraView;

// Draws a camera's meshes as the batcher sorted them: the opaque draws, then the one-draw meshes
// (dynamic ones from this frame's buffer, static ones from their chunks' buffers), then (after what
// else fills the picture behind them, the sky and the ground) the transparent draws blended over them.
class MeshPass {
public:
    bool Initialize();
    void Release();
    void DrawOpaque(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);
    void DrawTransparent(const CameraView& view, const MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);

private:
    void DrawGeneral(const MeshBatcher& batches, size_t from, size_t to, TextureCache& textures, Renderer::Stats& stats);
    void BindMaterial(const Material& m, TextureCache& textures);
    void DrawMerged(const CameraView& view, MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);
    // One instanced draw of `count` one-draw instances from `first` in `buffer`.
    static void DrawInstances(const GpuMesh& mesh, GLuint buffer, size_t first, size_t count, Renderer::Stats& stats);

    // Each program without and with the sun's shadows (the first only where the shadow maps cannot
    // be made); mesh_ and merged_ are the ones in use this frame, none when they do not build.
    ShaderVariant meshPrograms_[2] = {{"mesh.vert", "mesh.frag"}, {"mesh.vert", "mesh.frag", "#define SHADOWS\n"}};
    ShaderVariant mergedPrograms_[2] = {{"merged.vert", "merged.frag"}, {"merged.vert", "merged.frag", "#define SHADOWS\n"}};
    ShaderProgram* mesh_ = nullptr;
    ShaderProgram* merged_ = nullptr;
    GLuint instanceVbo_ = 0, mergedVbo_ = 0;
    std::vector<MergedInstance> mergedInstances_;
};

}  // namespace hexmoor::platform
