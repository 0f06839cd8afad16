#pragma once
#include <epoxy/gl.h>

namespace hexmoor::platform {

// The frame is drawn into a multisampled buffer of the window's size and resolved into the window
// at its end, so edges are smooth in the window and in screenshots alike, whatever visual the
// driver gave the window. Without framebuffer support the frame goes straight to the window.
class MultisampleTarget {
public:
    static constexpr int kSamples = 2;

    // Binds the buffer for a frame of w x h, (re)creating it when the size changed; false (and the
    // window bound) when the driver cannot provide one.
    bool Begin(int w, int h);
    // Resolves the frame into the window and leaves the window bound.
    void End();
    // A frame drawn straight to the window: binds it; End does nothing.
    void Bypass();
    void Release();
    // Samples per pixel of the last frame (0: drawn straight to the window).
    int samples() const { return active_ ? samples_ : 0; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    bool failed_ = false;
    bool active_ = false;
};

}  // namespace hexmoor::platform
