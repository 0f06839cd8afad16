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

// Draws a camera's meshes as the batcher sorted them: the opaque draws, then the one-draw meshes,
// then the transparent draws blended over them.
class MeshPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, const MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);

private:
    // The light, fog and time every mesh program reads.
    static void SetScene(ShaderProgram& program, const CameraView& view);
    void DrawGeneral(const MeshBatcher& batches, size_t from, size_t to, TextureCache& textures, Renderer::Stats& stats);
    void BindMaterial(const Material& m, TextureCache& textures);
    void DrawMerged(const CameraView& view, const MeshBatcher& batches, TextureCache& textures, Renderer::Stats& stats);
    void UploadMaterialTable(const MeshBatcher& batches, const TextureCache& textures);

    ShaderProgram mesh_, merged_;
    GLuint instanceVbo_ = 0, mergedVbo_ = 0, materialTexture_ = 0;
    std::vector<glm::vec4> materialRows_;
    std::vector<MeshBatcher::MergedInstance> mergedInstances_;
};

}  // namespace hexmoor::platform
