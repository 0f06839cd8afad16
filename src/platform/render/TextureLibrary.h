#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace hexmoor::platform {

// Pictures painted in code, by name, for materials (`Material::texture`) and sprites. The engine
// holds a few plain sprite shapes ("circle", "ring", "softCircle", "hexagon", "star",
// "verticalGradient"); the game registers its own surfaces and pictures. Sprites are white shapes with
// alpha, tinted by the drawing colour. Surfaces are material masks (red mixes the secondary colour into
// the main one, green is detail shading, 128 = none), all kSurfaceSize square, so the renderer keeps
// them in one array.
//
// A pattern is a pure function of (u, v): once PaintSurfacesAhead was called, surfaces are painted on
// worker threads, with their mipmap levels, as soon as they are registered; the renderer takes them
// when it needs them.
class TextureLibrary {
public:
    enum class Kind { Sprite, Surface };
    // One texel of a pattern at (u, v) in 0..1, v from the top; starts as r = 0, g = 0.5, a = 1.
    using Pattern = std::function<void(float u, float v, float& r, float& g, float& a)>;
    using Painter = std::function<PixelImage()>;

    static constexpr int kSurfaceSize = 256;
    static constexpr int kSpriteSize = 128;

    // A pattern drawn at its kind's size. Registering a name again replaces it.
    static void RegisterPattern(const std::string& name, Kind kind, Pattern pattern);
    // A full-colour sprite painted by `painter` (any size).
    static void RegisterPicture(const std::string& name, Painter painter);

    // The picture of a name, or an empty image for an unknown name. A picture painted ahead is handed
    // over (waited for if still under way) and not kept: a later call paints it again.
    static PixelImage Generate(const std::string& name);
    // The same with its mipmap levels (MipChain); none for an unknown name.
    static std::vector<PixelImage> GenerateMipmapped(const std::string& name);
    // From now on every surface, those registered already and those to come, is painted ahead on a
    // worker thread, all at once. The renderer calls it when it first needs a surface (not for the
    // menu's first frame, which draws none); headless runs never draw and paint nothing. A painting
    // under way when the process ends stops there.
    static void PaintSurfacesAhead();
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    static std::vector<std::string> SurfaceNames();
    // Bumped by every registration: the renderer looks again at what it made from the library.
    static uint64_t version();
    // The version at which `name` was last registered (0 for an unknown name): the renderer remakes
    // only the pictures whose stamp changed.
    static uint64_t stamp(const std::string& name);
};

}  // namespace hexmoor::platform
