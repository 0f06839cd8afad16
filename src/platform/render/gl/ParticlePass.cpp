/*
 * Gathers the particles of the systems a camera draws into one instance array, uploads it and
 * draws it as four-vertex strips. Initialize records the attribute layout in the vertex array
 * once; Draw then refills the same buffer, so that layout stays valid. Instances keep the order of
 * the registry and of each system's list, with no sorting by distance.
 */
#include "platform/render/gl/ParticlePass.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/gl/CameraView.h"

namespace hexmoor::platform {

bool ParticlePass::Initialize() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Component count and offset for locations 0 to 3, in the order the vertex shader must declare
    // them. vbo_ has to be bound already, as the pointers record it.
    const std::pair<GLint, size_t> attributes[] = {
        {4, offsetof(Instance, posSize)}, {4, offsetof(Instance, color)}, {4, offsetof(Instance, velRot)}, {2, offsetof(Instance, look)}};
    for (GLuint a = 0; a < std::size(attributes); ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, attributes[a].first, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)attributes[a].second);
        // A divisor of 1 moves on once per instance, so the four corners of a billboard share one
        // Instance.
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return true;
}

void ParticlePass::Release() {
    program_.Release();
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = 0;
}

void ParticlePass::Draw(const CameraView& view, Renderer::Stats& stats) {
    // Linked with the first world drawn, though it may show no particle: the first tile laid bursts
    // into some, and a link then (a compile, the first time) would stall play.
    ShaderProgram* program = program_.Get();
    particles_.clear();
    for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::items()) {
        const GameObject* go = ps->gameObject();
        if (go->activeInHierarchy() && ps->enabled() && view.camera->DrawsLayer(go->layer())) Add(*ps);
    }
    if (particles_.empty() || !program) return;
    program->Use();
    program->Set("uViewProj", view.viewProj);
    program->Set("uCamRight", view.right);
    program->Set("uCamUp", view.up);
    program->Set("uCamPos", view.position);
    program->Set("uCamForward", view.forward);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles_.size() * sizeof(Instance)), particles_.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer solid things but write no depth, so overlapping ones do not
    // cut holes in each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Soft already: kept out of the edge smoothing as the world's overlays are.
    glEnable(GL_BLEND);
    // Colour blends as usual, while the target's alpha is only scaled down: a particle of alpha
    // 0.25 over alpha 1 leaves 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles_.size()));
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Appends to particles_, which Draw empties beforehand.
void ParticlePass::Add(ParticleSystem& ps) {
    // World-space particles are already placed and take the identity; the others follow the
    // system's transform. p.size is passed on unscaled in both cases.
    const glm::mat4 toWorld = ps.worldSpace ? glm::mat4(1.0f) : ps.transform()->localToWorldMatrix();
    const float lookId = static_cast<float>(static_cast<int>(ps.look));
    for (const auto& p : ps.particles()) {
        const float life = p.age / p.lifetime;
        // The weaker of the two ramps wins, and a ramp of 0 or less is off. With fadeIn 0.2 and
        // fadeOut 0.5, a life of 0.1 gives min(0.5, 1.8) = 0.5, and a life of 0.9 gives min(4.5,
        // 0.2) = 0.2.
        float fade = std::min(ps.fadeIn > 0 ? life / ps.fadeIn : 1.0f, ps.fadeOut > 0 ? (1.0f - life) / ps.fadeOut : 1.0f);
        fade = std::clamp(fade, 0.0f, 1.0f);
        const glm::vec3 pos = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        // w = 0 leaves the translation out, since a velocity is a direction and not a place.
        const glm::vec3 vel = glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
        particles_.push_back({glm::vec4(pos, p.size), glm::vec4(glm::vec3(p.color), p.color.a * fade), glm::vec4(vel, p.rotation),
                              glm::vec2(lookId, ps.stretch)});
    }
}

}  // namespace hexmoor::platform
