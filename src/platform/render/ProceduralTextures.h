#pragma once
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace hexmoor::platform {

// Textures and sprites painted in code, by name. Material textures are masks (red mixes the
// secondary colour into the main one, green is detail shading, 128 = none); sprites are white
// shapes with alpha, tinted by the drawing colour. Tile sector textures use the sector's own
// coordinates: u across the sector (0.5 on the line from the centre to the side's middle), v from
// the tile's centre (0) to the side (1).
// "skin_summer", "skin_autumn" and "skin_winter" are full-colour previews of the seasons.
class ProceduralTextures {
public:
    // The picture of a name, or an empty image for an unknown name.
    static PixelImage Generate(const std::string& name);
    static bool Exists(const std::string& name);
    static std::vector<std::string> Names();
    // The material masks (all kSurfaceSize square), as opposed to sprites.
    static std::vector<std::string> SurfaceNames();
    static constexpr int kSurfaceSize = 256;
};

}  // namespace hexmoor::platform
