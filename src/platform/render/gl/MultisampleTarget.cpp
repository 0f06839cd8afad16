/*
 * Keeps one offscreen framebuffer with multisampled colour and depth-stencil storage and copies
 * its colour to the window. A frame opens with Begin or Bypass and closes with End; active_
 * records which it was, and stays set after End so that samples() can still report on the frame. A
 * failure to build the buffer is remembered in failed_, which Release does not reset, so it is not
 * retried each frame.
 */
#include "platform/render/gl/MultisampleTarget.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace hexmoor::platform {

bool MultisampleTarget::Begin(int w, int h) {
    active_ = false;
    if (failed_ || w <= 0 || h <= 0) return false;
    if (!fbo_ || w != width_ || h != height_) {
        Release();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // A driver limit of 8 gives min(2, 8) = 2 samples; a limit of 1 would smooth nothing and
        // counts as failure.
        samples_ = std::min(kSamples, static_cast<int>(most));
        if (samples_ < 2) {
            failed_ = true;
            return false;
        }
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Uses the colour buffer's sample count, since a framebuffer whose attachments differ in
        // it is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: no multisampled frame buffer; edges are drawn without anti-aliasing");
            Release();
            failed_ = true;
            return false;
        }
        // Stored only once the buffer is complete, so the size describes storage that exists.
        width_ = w;
        height_ = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    active_ = true;
    return true;
}

void MultisampleTarget::End() {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles are the same because a multisampled blit may not scale. Depth and stencil
    // are not copied.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::Bypass() {
    active_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void MultisampleTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hexmoor::platform
