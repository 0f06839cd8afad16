#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "board/HexCoord.h"
#include "look/SurfaceTextures.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace hexmoor::platform {
class GameObject;
class Transform;
}  // namespace hexmoor::platform

namespace hexmoor::look {

using platform::GameObject;
using platform::MaterialPtr;
using platform::MeshPtr;
using platform::Transform;
using platform::Vector3;
using platform::Vector4;

// The look of the board's tiles, generated in code and shared: one hexagonal tile mesh with six
// submeshes (one sector per side, submesh index = side value), low-poly decorations per side kind
// merged per tile kind, and one material per side kind and colour. Every tile of a kind shares the
// same meshes and materials, so the renderer draws them instanced.
//
// The tile is a pointy-top hexagon on the x-z plane: circumradius 1/sqrt(3) so that neighbours one
// unit apart touch. Side values: 0 TopLeft, 1 TopRight, 2 Left, 3 Right, 4 BottomLeft, 5 BottomRight;
// the middle of side Right lies towards +x, TopRight towards (+0.5, 0, +0.866).
// Side kinds are named "Forest", "River", "Field", "Road", "Bonus", "City", "Sawmill", "WaterMill",
// "Barn", "Lake", "Rails", "Nothing"; any other name draws as plain land.
class TileMeshFactory {
public:
    using SideKinds = std::array<std::string, 6>;

    static constexpr float kCircumradius = board::HexCoord::kOuterRadius;
    static constexpr float kApothem = board::HexCoord::kInnerRadius;
    static constexpr float kTopHeight = 0.12f;

    // Direction (x-z, unit length) from the tile's centre to the middle of a side (taken modulo 6),
    // and its angle in degrees from +x towards +z: the board's layout (board::HexCoord).
    static Vector3 SideDirection(int side);
    static float SideAngle(int side);

    static MeshPtr TileMesh();
    // The same six sectors as flat triangles, for tiles a few pixels wide (level of detail).
    static MeshPtr TileMeshFar();
    // The decorations of one side kind for a given side, in the tile's space; empty for plain kinds.
    static MeshPtr SideDecorationMesh(const std::string& kind, int side);
    // The decorations of all six sides merged (cached by the six kinds); empty when none has any.
    static MeshPtr DecorationMesh(const SideKinds& kinds);
    // The shared material painting a side of a kind in the designer's colour. Its name is the kind.
    static MaterialPtr SideMaterial(const std::string& kind, const Vector4& color);
    // The default colour of a kind where the content gives none.
    static Vector4 DefaultColor(const std::string& kind);
    // The vertex-coloured material of decorations.
    static MaterialPtr DecorationMaterial();

    // A clearly visible hexagon outline with a faint fill, flat on the board, for a free place.
    static GameObject* CreatePlaceZoneOutline(Transform* parent, const Vector4& color = {1.0f, 0.98f, 0.85f, 0.9f});
    // The badge floating over a quest tile, showing `text` ("n/m"); the text is its TextLabel.
    static GameObject* CreateQuestBadge(Transform* parent, const std::string& text);

    // The three skin materials every side material is painted from: plain land and yards take the
    // ground's texture and colours, fields the crops', forests the forest floor's. A skin puts its
    // textures in them (then SetSeason repaints).
    static MaterialPtr SkinMaterial(SurfaceTextures::SkinLayer layer);

    // The season look of every side material and decoration: "Summer" (the default), "Autumn" or
    // "Winter" (any other name is summer), painted from the skin materials as they are now. Shared
    // materials change in place, so every tile follows.
    static void SetSeason(const std::string& season);

    // A season and its three skin materials (ground, crops, forest), as SkinMaterial's layers.
    struct SeasonSkin {
        std::string season;
        std::array<MaterialPtr, 3> layers;
    };
    // A still tile in a season of its own (a preview beside the board's season): materials and
    // decorations of that season, never repainted; the kinds' default colours.
    static GameObject* CreateSeasonTile(const SideKinds& kinds, const SeasonSkin& skin, Transform* parent);
    static const std::string& season();
    // Bumped by each change of season; tiles rebuild their decorations when it moves.
    static uint64_t seasonVersion();


    // Drops the caches (meshes stay alive while something holds them).
    static void ClearCaches();
    // Drops the cached decorations of other seasons than the board's that nothing else holds (the
    // season pictures of a page gone): made again when a picture asks for them.
    static void ReleaseUnused();
};

}  // namespace hexmoor::look
