#pragma once
#include <epoxy/gl.h>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

// Anti-aliasing for a rasteriser that cannot afford multisampling: the frame is drawn with one
// sample a pixel into a texture of the window's size, then copied into the window through the
// edge-smoothing filter (shaders/edge_smoothing.frag), which leaves flat areas as they are: a first
// pass copies the picture and marks its edges in the window's depth buffer, the second filters the
// marked pixels alone. (A window without depth filters every pixel, to the same picture; a buffer of
// its own would cost a copy more every frame.)
class EdgeSmoothingTarget {
public:
    // Binds the buffer for a frame of w x h, (re)creating it when the size changed (and the filter's
    // program at the first frame); false (and the window bound) when the driver cannot provide them.
    bool Begin(int w, int h);
    // Filters the frame begun into the window and leaves the window bound.
    void End(Renderer::Stats& stats);
    void Release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, emptyVao_ = 0;
    ShaderProgram mark_, filter_;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
    bool windowDepthChecked_ = false;
};

}  // namespace hexmoor::platform
