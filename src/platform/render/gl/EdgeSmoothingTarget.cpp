#include "platform/render/gl/EdgeSmoothingTarget.h"

#include "platform/core/Log.h"

namespace hexmoor::platform {

bool EdgeSmoothingTarget::Begin(int w, int h) {
    if (failed_ || w <= 0 || h <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (!filter_.built()) {
        if (!mark_.Build("edge_smoothing.vert", "edge_smoothing.frag", "#define MARK\n") ||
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
    return true;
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
    // The copy marks an edge at depth 0 and the rest at 1; the filter is drawn at 0.5 and passes
    // the depth test on the marks alone.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    for (ShaderProgram* p : {&mark_, &filter_}) {
        p->Use();
        p->Set("uScene", 0);
        p->Set("uLast", glm::vec2(width_ - 1, height_ - 1));
        p->Set("uTexel", glm::vec2(1.0f / static_cast<float>(width_), 1.0f / static_cast<float>(height_)));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
        ++stats.drawCalls;
    }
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
    mark_.Release();
    filter_.Release();
    width_ = height_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hexmoor::platform
