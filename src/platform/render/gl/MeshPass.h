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

    // Builds the pair without or with the sun's shadows when first drawn: a run draws one of them
    // (the menu's first frame neither). One that does not build (logged) is not tried again, and the
    // meshes are not drawn.
    bool Ready(int shadows);

    // Each program without and with the sun's shadows; mesh_ and merged_ point at the pair's one in use.
    ShaderProgram meshPrograms_[2], mergedPrograms_[2];
    bool failed_[2] = {false, false};
    ShaderProgram* mesh_ = &meshPrograms_[0];
    ShaderProgram* merged_ = &mergedPrograms_[0];
    GLuint instanceVbo_ = 0, mergedVbo_ = 0;
    std::vector<MergedInstance> mergedInstances_;
};

}  // namespace hexmoor::platform
