#include "platform/render/gl/BackgroundPass.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundPlane.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/QuadBatcher.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

namespace {
// The ground's disc: a few rings evenly spaced over the inner disc, then closer over the rim's fade,
// where the smooth step is followed vertex by vertex; enough segments that the fog, a function of the
// distance to the camera, stays smooth between them. No more: a software rasteriser sets up and bins
// every triangle on the thread that makes the GL calls, most of them under the board.
constexpr int kSegments = 48, kInnerRings = 4, kFadeRings = 8;

void BuildDisc(std::vector<glm::vec4>& vertices, std::vector<GLushort>& indices) {
    vertices.push_back({1.0f, 0.0f, 0.0f, 0.0f});  // the centre
    for (int ring = 1; ring <= kInnerRings + kFadeRings; ++ring) {
        const float inner = ring <= kInnerRings ? static_cast<float>(ring) / kInnerRings : 1.0f;
        const float fade = ring <= kInnerRings ? 0.0f : static_cast<float>(ring - kInnerRings) / kFadeRings;
        for (int s = 0; s < kSegments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / kSegments;
            vertices.push_back({std::cos(a), std::sin(a), inner, fade});
        }
    }
    auto at = [](int ring, int s) { return static_cast<GLushort>(1 + (ring - 1) * kSegments + s % kSegments); };
    for (int s = 0; s < kSegments; ++s) indices.insert(indices.end(), {0, at(1, s + 1), at(1, s)});
    for (int ring = 1; ring < kInnerRings + kFadeRings; ++ring)
        for (int s = 0; s < kSegments; ++s)
            indices.insert(indices.end(), {at(ring, s), at(ring, s + 1), at(ring + 1, s + 1), at(ring, s), at(ring + 1, s + 1), at(ring + 1, s)});
}
}  // namespace

bool BackgroundPass::Initialize() {
    glGenVertexArrays(1, &emptyVao_);
    std::vector<glm::vec4> vertices;
    std::vector<GLushort> indices;
    BuildDisc(vertices, indices);
    glGenVertexArrays(1, &discVao_);
    glGenBuffers(1, &discVbo_);
    glGenBuffers(1, &discIbo_);
    glBindVertexArray(discVao_);
    glBindBuffer(GL_ARRAY_BUFFER, discVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(glm::vec4)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, discIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glBindVertexArray(0);
    discIndices_ = static_cast<GLsizei>(indices.size());
    return true;
}

void BackgroundPass::Release() {
    sky_.Release();
    for (ShaderVariant& p : grounds_) p.Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (discVao_) glDeleteVertexArrays(1, &discVao_);
    if (discVbo_) glDeleteBuffers(1, &discVbo_);
    if (discIbo_) glDeleteBuffers(1, &discIbo_);
    emptyVao_ = discVao_ = discVbo_ = discIbo_ = 0;
}

void BackgroundPass::Draw(const CameraView& view, QuadBatcher& quads, TextureCache& textures, Renderer::Stats& stats) {
    const glm::vec4 px = view.pixelRect;
    glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
    const Camera& cam = *view.camera;
    switch (cam.clearFlags) {
        case Camera::ClearFlags::SolidColor:
            if (cam.backgroundCornerRadius > 0.0f) {
                DrawRoundedCard(view, quads, textures, stats);
                break;
            }
            glClearColor(view.background.r, view.background.g, view.background.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Skybox:  // the sky comes after the opaque meshes, where they are not
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
}

void BackgroundPass::DrawRoundedCard(const CameraView& view, QuadBatcher& quads, TextureCache& textures,
                                     Renderer::Stats& stats) {
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::vec4 px = view.pixelRect;
    const glm::vec2 half{px.z * 0.5f, px.w * 0.5f};
    const glm::vec4 color(view.background, view.camera->backgroundColor.a);
    quads.Clear();
    quads.Begin(0);
    quads.PushQuad({half.x, half.y, 0.0f}, {half.x, 0, 0}, {0, half.y, 0}, half, {0, 1, 1, 0},
                   view.camera->backgroundCornerRadius, QuadBatcher::kRounded, color);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    quads.Flush(textures, glm::ortho(0.0f, px.z, 0.0f, px.w, -1.0f, 1.0f), px, false, stats);
    glDisable(GL_BLEND);
}

void BackgroundPass::DrawBehind(const CameraView& view, TextureCache& textures, Renderer::Stats& stats) {
    const Camera& cam = *view.camera;
    const bool sky = cam.clearFlags == Camera::ClearFlags::Skybox;
    const bool plain = cam.clearFlags == Camera::ClearFlags::SolidColor && cam.backgroundCornerRadius <= 0.0f;
    const bool ground = (sky || plain) && view.groundPlane;
    if (!sky && !ground) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The ground first, its depth written: the sky's triangle behind it then shades only the pixels
    // left, and none where the ground's solid disc fills the view.
    glDepthMask(GL_TRUE);
    if (ground) DrawGround(view, sky, textures, stats);
    glDepthMask(GL_FALSE);
    ShaderProgram* program = sky && !(ground && CoversView(view)) ? sky_.Get() : nullptr;
    if (program) {
        program->Use();
        SetBehind(*program, view, true);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void BackgroundPass::SetBehind(ShaderProgram& program, const CameraView& view, bool sky) {
    program.Set("uTop", sky ? view.background * 0.92f : view.background);
    program.Set("uBottom", sky ? glm::mix(view.background, glm::vec3(1.0f), 0.45f) : view.background);
    program.Set("uSkyShade", sky ? glm::vec2(0.12f, 1.0f) : glm::vec2(0.0f));
}

bool BackgroundPass::CoversView(const CameraView& view) {
    // The corners' rays meet the ground's level within the solid disc (inside its polygon), ahead of
    // the camera and short of the far plane: the view's footprint, convex, lies wholly on it.
    const GroundPlane& ground = *view.groundPlane;
    const glm::vec3 centre = ground.transform()->position();
    const float solid = ground.radius * (1.0f - glm::clamp(ground.fade, 0.001f, 1.0f)) * std::cos(3.14159265f / kSegments);
    const glm::mat4 inverse = glm::inverse(view.viewProj);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 corner((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
        const glm::vec4 n = inverse * glm::vec4(corner, -1.0f, 1.0f), f = inverse * glm::vec4(corner, 1.0f, 1.0f);
        const glm::vec3 from = glm::vec3(n) / n.w, to = glm::vec3(f) / f.w;
        if (std::abs(to.y - from.y) < 1e-6f) return false;
        const float t = (centre.y - from.y) / (to.y - from.y);
        if (t < 0.0f || t > 1.0f) return false;
        const glm::vec3 hit = from + (to - from) * t;
        if (glm::length(glm::vec2(hit.x - centre.x, hit.z - centre.z)) > solid) return false;
    }
    return true;
}

void BackgroundPass::DrawGround(const CameraView& view, bool sky, TextureCache& textures, Renderer::Stats& stats) {
    const GroundPlane& ground = *view.groundPlane;
    const Material& m = *ground.material;
    const float fade = glm::clamp(ground.fade, 0.001f, 1.0f);
    // The rings from the first that lies wholly beyond the shadows' reach are drawn without the maps:
    // the pixels of the board's wide rim pay no lookups.
    const GLsizei shadedIndices = view.shadow.strength > 0.0f ? ShadowedIndices(view.shadow.groundReach / ground.radius, fade) : 0;
    const GLuint tex = textures.Texture(m.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.white());
    // Just before the sky's depth: behind everything drawn, in front of the sky's own triangle.
    glDepthRange(0.99999, 0.99999);
    glBindVertexArray(discVao_);
    const GLsizei ranges[2][2] = {{shadedIndices, discIndices_ - shadedIndices}, {0, shadedIndices}};  // first, count by variant
    for (int shadowed = 0; shadowed < 2; ++shadowed) {
        const auto [first, count] = ranges[shadowed];
        ShaderProgram* program = count > 0 ? grounds_[shadowed].Get() : nullptr;
        if (!program) continue;
        program->Use();
        view.SetSceneUniforms(*program);
        program->Set("uContactMap", ShadowPass::kContactUnit);
        program->Set("uContactLift", view.shadow.contactLift);
        program->Set("uCentre", ground.transform()->position());
        program->Set("uRadius", ground.radius);
        program->Set("uFade", fade);
        program->Set("uViewport", view.pixelRect);
        SetBehind(*program, view, sky);
        program->Set("uColor", m.color);
        program->Set("uSecondary", m.secondaryColor);
        program->Set("uTexScale", m.textureScale);
        // No pattern: the white texel paints the main colour alone.
        program->Set("uDetail", tex ? glm::clamp(ground.detail, 0.0f, 1.0f) : 0.0f);
        program->Set("uTex", 0);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(GLushort)));
        ++stats.drawCalls;
        stats.triangles += count / 3;
    }
    glDepthRange(0.0, 1.0);
}

GLsizei BackgroundPass::ShadowedIndices(float reach, float fade) const {
    // The disc's indices run outwards: the centre's fan, then a band between each ring and the next.
    // The band from ring k lies beyond the reach when ring k does; its radius is as in BuildDisc.
    for (int ring = 1; ring < kInnerRings + kFadeRings; ++ring) {
        const float inner = ring <= kInnerRings ? static_cast<float>(ring) / kInnerRings : 1.0f;
        const float rim = ring <= kInnerRings ? 0.0f : static_cast<float>(ring - kInnerRings) / kFadeRings;
        if (inner * (1.0f - fade) + rim * fade >= reach) return 3 * kSegments + 6 * kSegments * (ring - 1);
    }
    return discIndices_;
}

}  // namespace hexmoor::platform
