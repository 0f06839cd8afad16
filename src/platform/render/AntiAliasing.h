#pragma once
#include <optional>
#include <string_view>

namespace hexmoor::platform {

// How the renderer smooths the edges of the world. Multisampling rasterises every edge sample by
// sample, which a graphics card does for little but a software rasteriser pays for on every pixel;
// there the scene is drawn single-sampled and a post-process pass blends the pixels along its
// high-contrast edges. The interface is drawn after either, unfiltered.
enum class AntiAliasing {
    Auto,         // multisampling on a graphics card, the post-process pass on a software rasteriser
    Multisample,  // "msaa"
    PostProcess,  // "fxaa"
    Off,          // "off"
};

// Names and the driver rule, kept beside the enum so that the command line, the environment and the
// renderer agree.
class AntiAliasingMode {
public:
    // "auto", "msaa", "fxaa", "off"; none for anything else.
    static std::optional<AntiAliasing> Parse(std::string_view name);
    static const char* Name(AntiAliasing mode);
    // True when GL_RENDERER names a rasteriser that runs on the processor (llvmpipe, softpipe, swrast...).
    static bool IsSoftwareRenderer(std::string_view glRenderer);
    // What Auto means with that GL_RENDERER; other modes stay as they are.
    static AntiAliasing Resolve(AntiAliasing mode, std::string_view glRenderer);
};

}  // namespace hexmoor::platform
