#pragma once
#include <epoxy/gl.h>

#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

struct CameraView;

// Starts a camera's picture: sets its viewport and scissor, then clears as the camera asks, a sky
// gradient (from its background colour) for Skybox.
class BackgroundPass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view);

private:
    void DrawSky(const CameraView& view);

    ShaderProgram sky_;
    GLuint emptyVao_ = 0;
};

}  // namespace hexmoor::platform
