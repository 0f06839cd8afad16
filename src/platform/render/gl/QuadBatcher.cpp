/*
 * Collects quads as plain triangles on the CPU and draws them in the order they were pushed. Begin
 * opens a batch, the Push methods append vertices to it, and Flush uploads the whole stream once
 * and issues one draw per batch. Each batch is a contiguous range of vertices_, so vertices may be
 * added only to the last one. Shape, colour and mode travel in the vertices, which lets different
 * kinds of quad share a batch.
 */
#include "platform/render/gl/QuadBatcher.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/render/Font.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

bool QuadBatcher::Initialize() {
    // Built first, so a failure returns before any GL buffer or vertex array is made.
    if (!program_.Build("quad.vert", "quad.frag")) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::pair<GLint, size_t> attributes[] = {{3, offsetof(Vertex, pos)},    {2, offsetof(Vertex, uv)},
                                                   {4, offsetof(Vertex, shape)},  {2, offsetof(Vertex, params)},
                                                   {4, offsetof(Vertex, color)},  {4, offsetof(Vertex, extra)}};
    for (GLuint a = 0; a < std::size(attributes); ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, attributes[a].first, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)attributes[a].second);
    }
    glBindVertexArray(0);
    return true;
}

void QuadBatcher::Release() {
    program_.Release();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = 0;
    Clear();
}

void QuadBatcher::Clear() {
    vertices_.clear();
    batches_.clear();
}

void QuadBatcher::Begin(GLuint sprite, bool clip, const glm::vec4& clipRect) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        // The rectangle matters only when clipping is on, so two unclipped requests match whatever
        // they passed.
        if (b.sprite == sprite && b.clip == clip && (!clip || b.clipRect == clipRect)) return;
        // A batch that received nothing is overwritten, so repeated Begin calls do not pile up
        // empty entries.
        if (b.count == 0) {
            b = {vertices_.size(), 0, sprite, clip, clipRect};
            return;
        }
    }
    // The new range starts where the stream ends now: after two quads (12 vertices) it is first =
    // 12, count = 0.
    batches_.push_back({vertices_.size(), 0, sprite, clip, clipRect});
}

// Splits a quad along the diagonal from corner 0 to 2, so the corners must go round the outline in
// order. Needs a batch opened by Begin, because the count is added to the last one.
void QuadBatcher::PushCorners(const Vertex (&v)[4]) {
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) vertices_.push_back(v[i]);
    batches_.back().count += 6;
}

void QuadBatcher::PushQuad(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, glm::vec2 half, const glm::vec4& uv, float radius,
                           Mode mode, const glm::vec4& color, const glm::vec4& extra) {
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        glm::vec2 k = corners[i];
        v[i].pos = c + ax * k.x + ay * k.y;
        // uv holds two opposite corners, (x, y) for the -1 sides and (z, w) for the +1 sides.
        v[i].uv = {k.x < 0 ? uv.x : uv.z, k.y < 0 ? uv.y : uv.w};
        // Carries the position within the shape along with its half size, interpolated over the
        // quad. With half = {50, 20}, corner (1, -1) gets {50, -20, 50, 20}.
        v[i].shape = {k.x * half.x, k.y * half.y, half.x, half.y};
        v[i].params = {radius, static_cast<float>(mode)};
        v[i].color = color;
        v[i].extra = extra;
    }
    // Ribbons use local y in -1..1 across.
    if (mode == kRibbon)
        for (int i = 0; i < 4; ++i) v[i].shape.y = corners[i].y;
    PushCorners(v);
}

void QuadBatcher::PushRibbon(const glm::vec3 (&corners)[4], const glm::vec4& color) {
    // Matches the corner order: the first two lie on the ribbon's minus edge, the last two on its
    // plus edge.
    const float y[4] = {-1, -1, 1, 1};
    Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {corners[k], {0, 0}, {0, y[k], 1, 1}, {0, static_cast<float>(kRibbon)}, color, {0, 0, 0, 0}};
    PushCorners(v);
}

void QuadBatcher::PushText(const std::string& text, float px, float align, const glm::vec3& origin, const glm::vec3& right, const glm::vec3& up,
                           float unitsPerPixel, const glm::vec4& color, const glm::vec4& outline) {
    for (const auto& q : Font::Default().Layout(text, px, align)) {
        // A glyph's box is a corner plus a size in pixels. Box {10, 0, 8, 12} has its centre at
        // (14, 6); at 0.01 units per pixel that is 0.14 along right and 0.06 along up, with half
        // axes of 0.04 and 0.06.
        glm::vec2 centre{q.box.x + q.box.z * 0.5f, q.box.y + q.box.w * 0.5f};
        glm::vec3 c = origin + (right * centre.x + up * centre.y) * unitsPerPixel;
        // The half size stays in pixels for the shader while the axes are scaled to the scene; the
        // outline colour travels in `extra`.
        PushQuad(c, right * (q.box.z * 0.5f * unitsPerPixel), up * (q.box.w * 0.5f * unitsPerPixel), {q.box.z * 0.5f, q.box.w * 0.5f}, q.uv,
                 0.0f, kText, color, outline);
    }
}

void QuadBatcher::Flush(TextureCache& textures, const glm::mat4& viewProj, const glm::vec4& viewportPx, bool depthTest,
                        Renderer::Stats& stats) {
    if (vertices_.empty()) {
        // Begin may have opened a batch that got no vertices; it is dropped here so it does not
        // leak into the next stream.
        batches_.clear();
        return;
    }
    const GLuint font = textures.font();
    program_.Use();
    program_.Set("uViewProj", viewProj);
    program_.Set("uFont", 0);
    program_.Set("uFontStretch", textures.fontStretch());
    program_.Set("uSprite", 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // Later quads are painted over earlier ones without depth getting in the way. Blending is not
    // set here, so the caller's state applies.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const auto& b : batches_) {
        if (!b.count) continue;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, b.sprite ? b.sprite : textures.white());
        // An unclipped batch sets the rectangle back to the viewport, so the clip of an earlier
        // batch does not cut it.
        const glm::vec4 r = b.clip ? b.clipRect : viewportPx;
        if (b.clip) glEnable(GL_SCISSOR_TEST);
        // Negative sizes become 0, which draws nothing; glScissor would reject them and keep the
        // previous rectangle.
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(std::max(0.0f, r.z)),
                  static_cast<GLsizei>(std::max(0.0f, r.w)));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++stats.drawCalls;
    }
    glActiveTexture(GL_TEXTURE0);
    // Depth writing goes back on because the mask also governs clearing the depth buffer.
    glDepthMask(GL_TRUE);
    Clear();
}

}  // namespace hexmoor::platform
