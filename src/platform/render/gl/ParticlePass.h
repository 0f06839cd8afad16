#pragma once
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderVariant.h"

namespace hexmoor::platform {

class ParticleSystem;
struct CameraView;

// The particles of every system the camera sees, as camera-facing billboards in one instanced draw,
// over everything they are in front of.
class ParticlePass {
public:
    bool Initialize();
    void Release();
    void Draw(const CameraView& view, Renderer::Stats& stats);

private:
    struct Instance {
        glm::vec4 posSize;
        glm::vec4 color;
        glm::vec4 velRot;
        glm::vec2 look;  // look, stretch
    };
    void Add(ParticleSystem& ps);

    ShaderVariant program_{"particle.vert", "particle.frag"};  // the start's first frame draws no world
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Instance> particles_;
};

}  // namespace hexmoor::platform
