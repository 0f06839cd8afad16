#include "platform/render/gl/EdgeSmoothingTarget.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/MeshBatcher.h"

namespace hexmoor::platform {

namespace {
// Above this share of the window covered by meshes, the copy marks the edges as it goes: one pass
// over every pixel costs less than a plain copy and a marking pass over most of them.
constexpr float kMarkWhileCopying = 0.65f;

// Grows `area` (x0, y0, x1, y1 in pixels) by the screen rectangle of a world box; false when the
// box reaches behind the camera.
bool AddBox(const CameraView& view, const glm::vec3& lo, const glm::vec3& hi, glm::vec4& area) {
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec4 clip = view.viewProj * glm::vec4(corner, 1.0f);
        if (clip.w < 1e-4f) return false;
        const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, -1.0f, 1.0f);
        const glm::vec2 px = glm::vec2(view.pixelRect) + (ndc * 0.5f + 0.5f) * glm::vec2(view.pixelRect.z, view.pixelRect.w);
        area = glm::vec4(glm::min(glm::vec2(area), px), glm::max(glm::vec2(area.z, area.w), px));
    }
    return true;
}

bool AddSphere(const CameraView& view, const GpuMesh& mesh, const glm::mat4& model, glm::vec4& area) {
    const glm::vec3 centre(model * glm::vec4(mesh.centre, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const glm::vec3 half(mesh.radius * scale);
    return AddBox(view, centre - half, centre + half, area);
}

// The screen rectangle of what the batcher draws for the view (an empty one when it draws nothing).
glm::vec4 Covered(const CameraView& view, const MeshBatcher& batcher) {
    constexpr float kHuge = 1e9f;
    glm::vec4 area(kHuge, kHuge, -kHuge, -kHuge);
    bool inFront = true;
    for (const ChunkBatches::Run& r : batcher.chunkRuns()) inFront = inFront && AddBox(view, r.lo, r.hi, area);
    for (const MeshBatcher::Draw& d : batcher.draws())
        for (size_t i = d.first; i < d.first + d.count && inFront; ++i) inFront = AddSphere(view, *d.mesh, batcher.instances()[i].model, area);
    for (size_t b = 0; b < batcher.mergedCount() && inFront; ++b)
        for (const MergedInstance& m : batcher.merged(b).list) inFront = inFront && AddSphere(view, *batcher.merged(b).mesh, m.model, area);
    const glm::vec4& px = view.pixelRect;
    if (!inFront) return {px.x, px.y, px.x + px.z, px.y + px.w};
    return area;
}

// The pixels (x0, y0, x1, y1, ends excluded) of an area grown by `grow`, within the window.
glm::ivec4 Pixels(const glm::vec4& area, float grow, int w, int h) {
    const glm::ivec2 lo = glm::max(glm::ivec2(glm::floor(glm::vec2(area) - grow)), glm::ivec2(0));
    const glm::ivec2 hi = glm::min(glm::ivec2(glm::ceil(glm::vec2(area.z, area.w) + grow)), glm::ivec2(w, h));
    return {lo, hi};
}

bool Empty(const glm::ivec4& a) { return a.z <= a.x || a.w <= a.y; }
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }
glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b) { return {glm::min(glm::ivec2(a), glm::ivec2(b)), glm::max(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w))}; }
}  // namespace

bool EdgeSmoothingTarget::Begin(int w, int h) {
    if (failed_ || w <= 0 || h <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!filter_.built()) {
        if (!copy_.Build("edge_smoothing.vert", "edge_smoothing.frag", "#define COPY\n") ||
            !mark_.Build("edge_smoothing.vert", "edge_smoothing.frag", "#define MARK\n") ||
            !filter_.Build("edge_smoothing.vert", "edge_smoothing.frag")) {
            failed_ = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        glGenVertexArrays(1, &emptyVao_);
    }
    if (!windowDepthChecked_) {
        windowDepthChecked_ = true;
        GLint bits = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
        if (bits <= 0) Log::Info("Renderer: the window has no depth buffer; edge smoothing filters every pixel");
    }
    if (!fbo_ || w != width_ || h != height_) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (color_) glDeleteTextures(1, &color_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: no frame buffer for edge smoothing; edges are drawn without anti-aliasing");
            Release();
            failed_ = true;
            return false;
        }
        width_ = w;
        height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    areas_.clear();
    return true;
}

void EdgeSmoothingTarget::Cover(const CameraView& view, const MeshBatcher& batcher) {
    const glm::vec4 covered = Covered(view, batcher);
    if (covered.z <= covered.x || covered.w <= covered.y) return;
    // The pixels on both sides of an edge blend: those within a pixel of the meshes are smoothed.
    glm::ivec4 area = Pixels(covered, 1.0f, width_, height_);
    if (Empty(area)) return;
    // Kept apart (the board and the tray's pictures) unless they overlap, so that no pixel is done twice.
    for (size_t i = 0; i < areas_.size();)
        if (Overlap(areas_[i], area)) {
            area = Union(area, areas_[i]);
            areas_.erase(areas_.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;
        } else {
            ++i;
        }
    areas_.push_back(area);
}

void EdgeSmoothingTarget::End(Renderer::Stats& stats) {
    if (!fbo_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(emptyVao_);
    float covered = 0.0f;
    for (const glm::ivec4& a : areas_) covered += static_cast<float>((a.z - a.x) * (a.w - a.y));
    const bool markWhileCopying = covered > kMarkWhileCopying * static_cast<float>(width_ * height_);
    auto use = [&](ShaderProgram& p) {
        p.Use();
        p.Set("uScene", 0);
        p.Set("uLast", glm::vec2(width_ - 1, height_ - 1));
        p.Set("uTexel", glm::vec2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
    };
    auto draw = [&]() {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
    };
    // The marking writes an edge at depth 0 and the rest at 1 over the areas; the filter is drawn at
    // 0.5 and passes the depth test on the marks alone.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    if (markWhileCopying) {
        use(mark_);
        draw();
    } else {
        glDisable(GL_DEPTH_TEST);
        use(copy_);
        draw();
        glEnable(GL_DEPTH_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        use(mark_);
        glEnable(GL_SCISSOR_TEST);
        for (const glm::ivec4& a : areas_) {
            glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
            draw();
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    use(filter_);
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& a : areas_) {
        glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
        draw();
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);  // the next frame draws into it
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void EdgeSmoothingTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    fbo_ = color_ = depth_ = emptyVao_ = 0;
    copy_.Release();
    mark_.Release();
    filter_.Release();
    width_ = height_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hexmoor::platform
