#pragma once
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

class TextureCache;

// Flat quads in one stream: interface rectangles, world sprites, text and line ribbons, cut into
// batches wherever the sprite texture or the clip rectangle changes, drawn with one program.
class QuadBatcher {
public:
    // How the fragment shader paints a quad.
    enum Mode { kRounded = 0, kSprite = 1, kText = 2, kRibbon = 3 };

    bool Initialize();
    void Release();

    // Starts a batch unless the current one already draws with this sprite (0: none) and clip.
    void Begin(GLuint sprite, bool clip = false, const glm::vec4& clipRect = {});
    // A quad given by its centre and two half axes; `half` is its size in the shape's own units.
    void PushQuad(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, glm::vec2 half, const glm::vec4& uv, float radius,
                  Mode mode, const glm::vec4& color, const glm::vec4& extra = glm::vec4(0.0f));
    // A ribbon piece through four corners (start -, end -, end +, start + across the ribbon).
    void PushRibbon(const glm::vec3 (&corners)[4], const glm::vec4& color);
    void PushText(const std::string& text, float px, float align, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                  float unitsPerPixel, const glm::vec4& color, const glm::vec4& outline);
    // Draws and empties the stream; scissored to `viewportPx` where a batch has no clip of its own.
    void Flush(TextureCache& textures, const glm::mat4& viewProj, const glm::vec4& viewportPx, bool depthTest, Renderer::Stats& stats);
    void Clear();

private:
    struct Vertex {
        glm::vec3 pos;
        glm::vec2 uv;
        glm::vec4 shape;
        glm::vec2 params;
        glm::vec4 color;
        glm::vec4 extra;
    };
    struct Batch {
        size_t first, count;
        GLuint sprite;
        bool clip;
        glm::vec4 clipRect;
    };
    void PushCorners(const Vertex (&v)[4]);

    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace hexmoor::platform
