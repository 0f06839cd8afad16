#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/AntiAliasing.h"
#include "platform/render/PixelImage.h"
#include "platform/ui/UiDrawList.h"

namespace hexmoor::platform {

class Camera;

// Draws the scene with OpenGL 3.3 core into the current context's default framebuffer: every enabled
// camera in depth order (its viewport, clear flags and culling mask), the sun's shadow map where its
// light casts shadows, lit meshes instanced by mesh and material, the sky and the ground behind them,
// the transparent pass, lines, world sprites and text, particles, then the interface's draw list on
// top. Needs a current GL context for Initialize and RenderFrame; everything else in
// platform/render works without one. Each pass is a class of its own in platform/render/gl (the only
// place besides this file and the window that speaks GL); the shaders are files in
// platform/render/shaders, compiled into the program.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int64_t triangles = 0;
        int culled = 0;
        int chunksPacked = 0;  // chunks of static meshes whose instances were sent again
        int64_t bytesSent = 0;  // bytes of static meshes' instances sent to the GPU
        int shadowSettledDraws = 0;  // shadow maps of the static casters drawn anew
        int shadowMovingDraws = 0;   // shadow maps of the moving casters drawn over a copy of those
        double sceneMs = 0;  // time spent walking the scene and batching, before any GL work
    };

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles shaders and makes this the current renderer; false (logged) when GL is not usable.
    bool Initialize();
    void Shutdown();
    bool initialized() const;

    // Draws one frame at the drawable size in pixels (Screen's size when 0).
    void RenderFrame(int width = 0, int height = 0);
    // Pixels of the current framebuffer, rows from the top.
    PixelImage ReadPixels() const;
    const Stats& stats() const;
    // Samples per pixel the last frame was drawn with (0: one, smoothed or not).
    int multisamples() const;
    // Whether the last frame's world went through the edge-smoothing pass.
    bool edgeSmoothed() const;

    // How the world's edges are smoothed; Auto picks by the driver (AntiAliasing.h). A renderer starts
    // with the default, which is HEXMOOR_ANTIALIASING's mode ("auto", "msaa", "fxaa", "off") unless set
    // here (the command line's --antialiasing). The choice is logged when the renderer starts.
    static void SetDefaultAntiAliasing(AntiAliasing mode);
    // Takes effect at the next frame; Auto is resolved against this renderer's driver.
    void SetAntiAliasing(AntiAliasing mode);
    // The mode in use (never Auto once initialized).
    AntiAliasing antiAliasing() const;

    // The renderer of the running window, or none (headless).
    static Renderer* Current();
    // What the interface draws on top of the scene this frame; exists headless too.
    static UiDrawList& uiDrawList();
    // Renders the current frame again and writes it as PNG; false (logged) headless or on failure.
    static bool SaveScreenshot(const std::string& path);
    static bool WritePng(const PixelImage& image, const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexmoor::platform
