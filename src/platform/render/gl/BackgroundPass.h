#pragma once
#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderVariant.h"

namespace hexmoor::platform {

struct CameraView;
class QuadBatcher;
class TextureCache;

// A camera's background. Draw starts its picture: sets the viewport and scissor, then clears as the
// camera asks (a rounded card for a SolidColor with corners). DrawBehind comes after the opaque
// meshes and paints the pixels they left: the camera's ground (GroundPlane) where a Skybox or plain
// SolidColor camera has one, lit and shadowed as the meshes are and fading into the background
// towards its rim, then the sky gradient (from the background colour) of a Skybox camera. Each pixel
// of the background is shaded once: the ground works out the colour it fades into itself and writes
// its depth, so the sky's triangle behind it fills only the pixels left, and is not drawn at all
// where the ground's solid disc fills the view. The ground is a disc of rings whose vertices carry
// all but its pattern, shadows and background, drawn at the far end of the depth range so that it
// never hides what stands on or below it; what lies beyond it costs nothing in front of a plain
// background. Its rings beyond the reach of the shadows (CameraView::Shadow::groundReach) are drawn
// without looking the maps up: most of the ground seen round a board is its rim.
class BackgroundPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);
    void DrawBehind(const CameraView& view, TextureCache& textures, Renderer::Stats& stats);

private:
    void DrawRoundedCard(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats);

    void DrawGround(const CameraView& view, bool sky, TextureCache& textures, Renderer::Stats& stats);
    // The colours behind the ground: the sky's gradient, or the camera's plain background.
    static void SetBehind(ShaderProgram& program, const CameraView& view, bool sky);
    // The ground's solid disc fills the camera's view: no sky shows.
    static bool CoversView(const CameraView& view);
    // How many of the disc's first indices are drawn with the shadows, for a reach in ground radii.
    GLsizei ShadowedIndices(float reach, float fade) const;

    // The sky, and the ground without and with the sun's shadows: the shadowed one over the rings
    // the shadows reach while a shadow is drawn (its contact shade reads the maps whatever the
    // strength), the other beyond them.
    ShaderVariant sky_{"sky.vert", "sky.frag"};
    ShaderVariant grounds_[2] = {{"ground.vert", "ground.frag"}, {"ground.vert", "ground.frag", "#define SHADOWS\n"}};
    GLuint emptyVao_ = 0;
    GLuint discVao_ = 0, discVbo_ = 0, discIbo_ = 0;
    GLsizei discIndices_ = 0;
};

}  // namespace hexmoor::platform
