#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// How a surface looks. Shared by every renderer slot that holds the same pointer, so changing a shared
// material repaints all of them (as a change of skin does).
// A procedural texture is a pattern mask: its first channel mixes `secondaryColor` (0) into `color` (1),
// its second darkens or lightens for detail. No texture means plain `color`.
class Material {
public:
    Material() = default;
    explicit Material(std::string n, Vector4 c = Vector4(1.0f)) : name(std::move(n)), color(c) {}

    std::string name;
    Vector4 color{1.0f};            // straight RGBA; alpha < 1 draws in the transparent pass when transparent
    Vector4 secondaryColor{1.0f};   // the colour where the texture's mask is 0
    std::string texture;            // TextureLibrary name, "" for none
    Vector2 textureScale{1.0f};
    float flow = 0.0f;              // the texture slides along v by this much a second (running water)
    Vector3 emission{0.0f};         // added light, independent of the scene's lights
    float specular = 0.15f;         // strength of the highlight
    bool transparent = false;
    bool unlit = false;             // colour as is, no lighting
    bool doubleSided = false;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace hexmoor::platform
