#pragma once
#include <string>

namespace hexmoor::look {

// The painted surfaces of the side kinds and the season pictures of the skins, registered with the
// engine's texture library. Surface coordinates are a tile sector's own: u across the sector (0.5 on
// the line from the centre to the side's middle), v from the tile's centre (0) to the side (1).
// "skin_summer", "skin_autumn" and "skin_winter" are full-colour previews of the seasons.
class SurfaceTextures {
public:
    // Registers them once; later calls do nothing.
    static void Register();

    // What a skin texture paints: the ground of every tile, the crops of fields, the forest floor.
    enum class SkinLayer { Ground, Crops, Forest };
    // A skin's texture under `name`: a mask of `layer`'s pattern whose red picks the skin's accent
    // colour over its ground colour, with detail of strength `noise` (0..1). Registering a name again
    // replaces its pattern.
    static void RegisterSkinTexture(const std::string& name, SkinLayer layer, float noise);
};

}  // namespace hexmoor::look
