#pragma once
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

class MeshBatcher;
struct CameraView;

// Anti-aliasing for a rasteriser that cannot afford multisampling: the frame is drawn with one
// sample a pixel into a texture of the window's size, then copied into the window, and the edges of
// the meshes filtered through the edge-smoothing filter (shaders/edge_smoothing.frag), which leaves
// flat areas as they are: a pass marks the edges in the window's depth buffer, the filter then runs
// on the marked pixels alone. Only meshes have edges to smooth: the marking and the filter keep to
// the screen rectangles of the meshes each camera draws, so the sky and the ground round the board
// are copied alone. (A window without depth filters every pixel of those rectangles, to the same
// picture; a buffer of its own would cost a copy more every frame.)
class EdgeSmoothingTarget {
public:
    // Binds the buffer for a frame of w x h, (re)creating it when the size changed (and the filter's
    // program at the first frame); false (and the window bound) when the driver cannot provide them.
    bool Begin(int w, int h);
    // Adds the screen rectangle of the meshes this camera draws to the areas to smooth.
    void Cover(const CameraView& view, const MeshBatcher& batcher);
    // Copies the frame begun into the window, filters the areas covered, and leaves the window bound.
    void End(Renderer::Stats& stats);
    void Release();

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, emptyVao_ = 0;
    ShaderProgram copy_, mark_, filter_;
    int width_ = 0, height_ = 0;
    std::vector<glm::ivec4> areas_;  // the pixels to smooth, apart: x0, y0, x1, y1 (ends excluded)
    bool failed_ = false;
    bool windowDepthChecked_ = false;
};

}  // namespace hexmoor::platform
