#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

namespace hexmoor::platform {

// The GPU textures made from the texture library and the font: each picture by name, every surface
// in one array (so meshes of many materials draw in one call), a plain white texel and the font atlas.
class TextureCache {
public:
    void Initialize();
    void Release();
    // Brings what was made from the library up to date: the surface layers and single textures whose
    // entry was registered again are remade; new surfaces are added to the array, whose other layers
    // are copied over on the GPU (painted again only where the driver cannot copy images).
    void Sync() {
        SyncTextures();
        SyncSurfaces();
    }
    // The single textures alone, for every frame.
    void SyncTextures();
    // The surface array alone, before the first mesh of a frame: a frame without one (the loading
    // screen, the menu's first frame) neither makes the array nor waits for its painting.
    void SyncSurfaces();

    // The picture of a name; 0 for "" and for an unknown name (warned once).
    GLuint Texture(const std::string& name);
    GLuint white() const { return white_; }
    // The font atlas, brought up to date with the glyphs baked so far. The texture is as tall as the
    // rows in use need: a glyph's atlas v times fontStretch() is its v in the texture.
    GLuint font();
    float fontStretch() const;
    GLuint surfaces() const { return surfaceArray_; }
    // The layer of a surface in the array, or -1.
    int SurfaceLayer(const std::string& name) const;

private:
    struct Made {
        GLuint texture = 0;  // 0: the name is unknown or its picture empty
        uint64_t stamp = 0;  // the library entry it was made from
    };
    struct Layer {
        int index = 0;
        uint64_t stamp = 0;   // the library entry it was painted from
        bool filled = false;  // false: the picture is no surface, the layer is not drawn from
    };
    // A new, empty array of `layers` layers with every level, left bound.
    GLuint MakeArray(size_t layers);
    void BuildSurfaceArray(const std::vector<std::string>& names);
    // A larger array holding the layers in use; false where the driver cannot copy images.
    bool GrowSurfaceArray(size_t layers);
    void FillLayer(const std::string& name, Layer& layer);
    void ForgetTextures();

    GLuint white_ = 0, font_ = 0, surfaceArray_ = 0;
    uint64_t fontVersion_ = 0, libraryVersion_ = 0, surfacesVersion_ = 0;
    int fontRows_ = 0;  // the font texture's height
    std::unordered_map<std::string, Layer> layers_;
    size_t layersUsed_ = 0, layerCapacity_ = 0;
    std::unordered_map<std::string, Made> textures_;
    std::set<std::string> missing_;
};

}  // namespace hexmoor::platform
