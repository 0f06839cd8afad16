#pragma once
#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

struct CameraView;
class QuadBatcher;
class TextureCache;

// A camera's background. Draw starts its picture: sets the viewport and scissor, then clears as the
// camera asks (a rounded card for a SolidColor with corners). DrawBehind comes after the opaque
// meshes and paints the pixels they left: the sky gradient (from the background colour) of a Skybox
// camera, and the camera's ground (GroundPlane) where a Skybox or plain SolidColor camera has one,
// lit and shadowed as the meshes are and fading into the background towards its rim. One pass over
// the view, so no pixel is painted twice.
class BackgroundPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);
    void DrawBehind(const CameraView& view, TextureCache& textures, Renderer::Stats& stats);

private:
    void DrawRoundedCard(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

    // The sky alone; with the ground; with the ground and the sun's shadows.
    ShaderProgram programs_[3];
    GLuint emptyVao_ = 0;
};

}  // namespace hexmoor::platform
