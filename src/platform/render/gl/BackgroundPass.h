#pragma once
#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

struct CameraView;
class QuadBatcher;
class TextureCache;

// Starts a camera's picture: sets its viewport and scissor, then clears as the camera asks, a sky
// gradient (from its background colour) for Skybox, a rounded card for a SolidColor with corners.
class BackgroundPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

private:
    void DrawSky(const CameraView& view);
    void DrawRoundedCard(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

    ShaderProgram sky_;
    GLuint emptyVao_ = 0;
};

}  // namespace hexmoor::platform
