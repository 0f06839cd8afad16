#include "platform/render/gl/BackgroundPass.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundPlane.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/QuadBatcher.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/TextureCache.h"

namespace hexmoor::platform {

bool BackgroundPass::Initialize() {
    if (!programs_[0].Build("sky.vert", "sky.frag") || !programs_[1].Build("sky.vert", "sky.frag", "#define GROUND\n") ||
        !programs_[2].Build("sky.vert", "sky.frag", "#define GROUND\n#define SHADOWS\n"))
        return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void BackgroundPass::Release() {
    for (ShaderProgram& p : programs_) p.Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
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
    const GroundPlane* ground = (sky || plain) ? view.groundPlane : nullptr;
    if (!sky && !ground) return;
    ShaderProgram& program = programs_[!ground ? 0 : view.shadow.strength > 0.0f ? 2 : 1];
    program.Use();
    program.Set("uInvViewProj", glm::inverse(view.viewProj));
    program.Set("uSolid", sky ? 0 : 1);
    program.Set("uBackground", view.background);
    program.Set("uTop", view.background * 0.92f);
    program.Set("uBottom", glm::mix(view.background, glm::vec3(1.0f), 0.45f));
    if (ground) {
        const Material& m = *ground->material;
        view.SetSceneUniforms(program);
        program.Set("uContactMap", ShadowPass::kContactUnit);
        program.Set("uContactTexel", view.shadow.contactTexel);
        program.Set("uContactLift", view.shadow.contactLift);
        program.Set("uCentre", ground->transform()->position());
        program.Set("uRadius", ground->radius);
        program.Set("uFade", glm::clamp(ground->fade, 0.001f, 1.0f));
        program.Set("uColor", m.color);
        program.Set("uSecondary", m.secondaryColor);
        program.Set("uTexScale", m.textureScale);
        const GLuint tex = textures.Texture(m.texture);
        // No pattern: the white texel paints the main colour alone.
        program.Set("uDetail", tex ? glm::clamp(ground->detail, 0.0f, 1.0f) : 0.0f);
        program.Set("uTex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : textures.white());
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++stats.drawCalls;
}

}  // namespace hexmoor::platform
