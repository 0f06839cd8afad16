#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/system/StartTrace.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/BackgroundPass.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/EdgeSmoothingTarget.h"
#include "platform/render/gl/GpuMeshCache.h"
#include "platform/render/gl/InterfacePass.h"
#include "platform/render/gl/MeshBatcher.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/MultisampleTarget.h"
#include "platform/render/gl/ParticlePass.h"
#include "platform/render/gl/QuadBatcher.h"
#include "platform/render/gl/ShadowPass.h"
#include "platform/render/gl/TextureCache.h"
#include "platform/render/gl/WorldOverlayPass.h"

namespace hexmoor::platform {

namespace {
Renderer* gCurrent = nullptr;
std::optional<AntiAliasing> gDefaultAntiAliasing;

AntiAliasing DefaultAntiAliasing() {
    if (gDefaultAntiAliasing) return *gDefaultAntiAliasing;
    const char* env = std::getenv("HEXMOOR_ANTIALIASING");
    if (!env || !*env) return AntiAliasing::Auto;
    if (auto mode = AntiAliasingMode::Parse(env)) return *mode;
    Log::Warning(std::string("Renderer: HEXMOOR_ANTIALIASING is '") + env + "', not auto, msaa, fxaa or off; the driver decides");
    return AntiAliasing::Auto;
}

const char* Described(AntiAliasing mode) {
    switch (mode) {
        case AntiAliasing::Multisample: return "multisampling";
        case AntiAliasing::PostProcess: return "edge smoothing after the scene";
        default: return "none, edges as drawn";
    }
}

// What casts the sun's shadows: the opaque draws and the one-draw meshes of the camera's batches
// whose renderers cast, the static ones from their chunks' buffers on the GPU.
void CollectCasters(const MeshBatcher& batches, std::vector<ShadowPass::Caster>& casters) {
    casters.clear();
    for (size_t i = 0; i < batches.opaqueDraws(); ++i) {
        const MeshBatcher::Draw& d = batches.draws()[i];
        if (!d.casts) continue;
        const auto& sub = d.mesh->submeshes[d.submesh];
        casters.push_back(ShadowPass::Caster::InMemory(d.mesh, sub.first, sub.second, &batches.instances()[d.first],
                                                       sizeof(MeshBatcher::Instance), d.count));
    }
    for (size_t i = 0; i < batches.mergedCount(); ++i) {
        const MeshBatcher::MergedBatch& b = batches.merged(i);
        if (b.list.empty() || !b.casts) continue;
        casters.push_back(
            ShadowPass::Caster::InMemory(b.mesh, 0, b.mesh->indexTotal, b.list.data(), sizeof(MergedInstance), b.list.size()));
    }
    // The coarse map takes the static meshes at their least detail only.
    for (const ChunkBatches::Run& r : batches.chunkRuns())
        if (r.casts)
            casters.push_back(ShadowPass::Caster::OnGpu(r.mesh, r.buffer, r.first, sizeof(MergedInstance), r.count, r.lo, r.hi, r.revision,
                                                        r.coarse ? ShadowPass::kBothMaps : ShadowPass::kSharpMap));
    for (const ChunkBatches::Run& r : batches.coarseChunkRuns())
        if (r.casts)
            casters.push_back(ShadowPass::Caster::OnGpu(r.mesh, r.buffer, r.first, sizeof(MergedInstance), r.count, r.lo, r.hi, r.revision,
                                                        ShadowPass::kContactMap));
}
}  // namespace

// The passes of a frame, each with its own GL objects; a camera's picture is the shadow map of its
// sun, its opaque meshes, the sky and ground on the pixels they left, its transparent meshes, the flat
// things in the world and its particles; the interface comes last, over all cameras.
struct Renderer::Impl {
    bool ready = false;
    TextureCache textures;
    GpuMeshCache meshes;
    QuadBatcher quads;
    BackgroundPass background;
    MeshBatcher batcher;
    std::vector<ShadowPass::Caster> casters;
    ShadowPass shadows;
    MeshPass meshPass;
    WorldOverlayPass overlays;
    ParticlePass particles;
    InterfacePass interface;
    MultisampleTarget target;
    EdgeSmoothingTarget smoothing;
    std::string driver;  // GL_RENDERER
    AntiAliasing antiAliasing = AntiAliasing::Off;
    AntiAliasing targetsFor = AntiAliasing::Off;  // the mode the frame buffers were made for
    bool smoothed = false;                        // this frame's world goes through the filter
    Stats stats;
    int width = 0, height = 0;
    int64_t frame = 0;

    bool Init() {
        if (!quads.Initialize() || !background.Initialize() || !shadows.Initialize() || !meshPass.Initialize() || !batcher.Initialize() ||
            !particles.Initialize())
            return false;
        textures.Initialize();
        const GLubyte* name = glGetString(GL_RENDERER);
        driver = name ? reinterpret_cast<const char*>(name) : "";
        antiAliasing = AntiAliasingMode::Resolve(DefaultAntiAliasing(), driver);
        Log::Info(std::string("Renderer: anti-aliasing ") + AntiAliasingMode::Name(antiAliasing) + " (" + Described(antiAliasing) + ") on " +
                  (driver.empty() ? "an unnamed driver" : driver) +
                  (AntiAliasingMode::IsSoftwareRenderer(driver) ? ", a software rasteriser" : ""));
        ready = true;
        return true;
    }

    void Release() {
        meshes.Release();
        textures.Release();
        quads.Release();
        background.Release();
        shadows.Release();
        meshPass.Release();
        batcher.Release();
        particles.Release();
        target.Release();
        smoothing.Release();
        ready = false;
    }

    void DrawCamera(Camera* cam) {
        CameraView view = CameraView::Of(cam);
        if (view.pixelRect.z < 1 || view.pixelRect.w < 1) return;
        if (cam->cullingMask == 0) {
            // A camera that sees no layer paints its background alone (the loading screen, the
            // menu's first frame): no batches, no shadows, and the tiles' surfaces not yet made.
            background.Draw(view, quads, textures, stats);
            background.DrawBehind(view, textures, stats);
            return;
        }
        textures.SyncSurfaces();
        batcher.Gather(view, meshes, textures, stats);
        if (smoothed) smoothing.Cover(view, batcher);
        CollectCasters(batcher, casters);
        shadows.Render(view, casters, stats);
        background.Draw(view, quads, textures, stats);
        meshPass.DrawOpaque(view, batcher, textures, stats);
        background.DrawBehind(view, textures, stats);
        meshPass.DrawTransparent(view, batcher, textures, stats);
        overlays.Draw(view, quads, textures, stats);
        particles.Draw(view, stats);
    }

    void Frame(int w, int h) {
        width = w;
        height = h;
        stats = {};
        textures.SyncTextures();
        StartTrace::Mark("    textures synced");
        auto cams = Camera::allCameras();
        auto covers = [&](const Camera* c) {
            return c->pixelRect() == glm::vec4(0, 0, w, h) &&
                   (c->clearFlags == Camera::ClearFlags::Skybox ||
                    (c->clearFlags == Camera::ClearFlags::SolidColor && c->backgroundCornerRadius <= 0.0f));
        };
        // A camera that paints the whole screen over hides those before it (the loading screen over
        // the scene being built): they are not drawn at all.
        const auto last = std::find_if(cams.rbegin(), cams.rend(), covers);
        if (last != cams.rend()) cams.erase(cams.begin(), std::prev(last.base()));
        // Only the world's edges need smoothing: the interface and the backgrounds smooth their own.
        // A frame of them alone (the loading screen) goes straight to the window, so the buffers are
        // made, and paid for, once there is a world to draw.
        if (targetsFor != antiAliasing) {
            target.Release();
            smoothing.Release();
            targetsFor = antiAliasing;
        }
        const bool world = std::any_of(cams.begin(), cams.end(), [](const Camera* c) { return c->cullingMask != 0; });
        target.Bypass();
        smoothed = false;
        if (world && antiAliasing == AntiAliasing::Multisample && !target.Begin(w, h)) smoothed = smoothing.Begin(w, h);
        else if (world && antiAliasing == AntiAliasing::PostProcess) smoothed = smoothing.Begin(w, h);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        // Clearing costs a full pass in software; the first camera does it when it covers the screen.
        const bool firstCovers = !cams.empty() && covers(cams[0]);
        if (!firstCovers) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cams.empty()) {
            // No camera: a calm sky rather than black, as the engine's default view.
            glClearColor(0.53f, 0.74f, 0.90f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (Camera* c : cams) DrawCamera(c);
        StartTrace::Mark("    cameras drawn");
        glDisable(GL_SCISSOR_TEST);
        // The interface smooths its own edges: drawn after the resolve or the filter, it costs one
        // sample a pixel and its text stays sharp.
        target.End();
        if (smoothed) smoothing.End(stats);
        interface.Draw(Renderer::uiDrawList(), width, height, quads, textures, stats);
        StartTrace::Mark("    interface drawn");
        glDisable(GL_SCISSOR_TEST);
        if (++frame % 300 == 0) {
            meshes.Sweep();
            shadows.Forget();
        }
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Initialize() {
    if (impl_->ready) return true;
    if (!impl_->Init()) {
        impl_->Release();
        return false;
    }
    gCurrent = this;
    return true;
}

void Renderer::Shutdown() {
    if (impl_->ready) impl_->Release();
    if (gCurrent == this) gCurrent = nullptr;
}

bool Renderer::initialized() const { return impl_->ready; }

void Renderer::RenderFrame(int width, int height) {
    if (!impl_->ready) return;
    impl_->Frame(width > 0 ? width : Screen::width, height > 0 ? height : Screen::height);
}

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }
int Renderer::multisamples() const { return impl_->target.samples(); }
bool Renderer::edgeSmoothed() const { return impl_->smoothed; }

void Renderer::SetDefaultAntiAliasing(AntiAliasing mode) { gDefaultAntiAliasing = mode; }

void Renderer::SetAntiAliasing(AntiAliasing mode) {
    const AntiAliasing resolved = AntiAliasingMode::Resolve(mode, impl_->driver);
    if (resolved == impl_->antiAliasing) return;
    impl_->antiAliasing = resolved;
    Log::Info(std::string("Renderer: anti-aliasing ") + AntiAliasingMode::Name(resolved) + " (" + Described(resolved) + ")");
}

AntiAliasing Renderer::antiAliasing() const { return impl_->antiAliasing; }

PixelImage Renderer::ReadPixels() const {
    PixelImage img;
    if (!impl_->ready || impl_->width <= 0 || impl_->height <= 0) return img;
    img.width = impl_->width;
    img.height = impl_->height;
    std::vector<uint8_t> raw(static_cast<size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(img.height - 1 - y) * row], row);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the window is opaque
    return img;
}

Renderer* Renderer::Current() { return gCurrent; }

UiDrawList& Renderer::uiDrawList() {
    static UiDrawList list;
    return list;
}

bool Renderer::WritePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) return false;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Renderer* r = Current();
    if (!r || !r->initialized()) {
        Log::Error("Screenshot: no window to take it from (headless run)");
        return false;
    }
    r->RenderFrame(r->impl_->width > 0 ? r->impl_->width : Screen::width, r->impl_->height > 0 ? r->impl_->height : Screen::height);
    if (!WritePng(r->ReadPixels(), path)) return false;
    Log::Info("Screenshot saved: " + path);
    return true;
}

}  // namespace hexmoor::platform
