#include "platform/render/gl/BackgroundPass.h"

#include "platform/render/Camera.h"
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/QuadBatcher.h"

namespace hexmoor::platform {

bool BackgroundPass::Initialize() {
    if (!sky_.Build("sky.vert", "sky.frag")) return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void BackgroundPass::Release() {
    sky_.Release();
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
        case Camera::ClearFlags::Skybox:
            DrawSky(view);
            break;
        case Camera::ClearFlags::SolidColor:
            if (cam.backgroundCornerRadius > 0.0f) {
                DrawRoundedCard(view, quads, textures, stats);
                break;
            }
            glClearColor(view.background.r, view.background.g, view.background.b, cam.backgroundColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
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

void BackgroundPass::DrawSky(const CameraView& view) {
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    sky_.Use();
    sky_.Set("uTop", view.background * 0.92f);
    sky_.Set("uBottom", glm::mix(view.background, glm::vec3(1.0f), 0.45f));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

}  // namespace hexmoor::platform
