/*
 * Builds the hexagonal tile meshes, their decorations and their materials, and keeps them in one
 * static cache so that tiles share them. A side's material is looked up by kind and colour and
 * painted from the current palette; decorations are built per side, then merged per set of six
 * kinds. Changing the season rewrites the palette, repaints the board's materials in place and
 * wakes the tiles to fetch new decorations. Preview tiles go through the same painting and
 * decorating code with a palette of their own. The cache has no lock, so calls must not overlap
 * between threads.
 */
#include "look/TileMeshFactory.h"

#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "look/SurfaceTextures.h"
#include "look/TileVisual.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace hexmoor::look {

using namespace platform;

namespace {
constexpr float kPi = 3.14159265f;
constexpr float kBevel = 0.035f;      // inset of the top face

// The second modulo brings negative numbers into 0 to 5: for -1, -1 % 6 is -1, plus 6 is 5, and 5
// % 6 stays 5.
board::Side SideOf(int side) { return static_cast<board::Side>(((side % 6) + 6) % 6); }

// Takes 0xRRGGBB and scales each byte to 0 to 1: the red of 0x7bb661 is 123, giving 123 / 255,
// about 0.482.
Vector4 Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
const Vector4 kSummerGrass = Hex(0x7bb661);
const Vector4 kSoil = Hex(0x8a6a45);

// What a season changes beyond the three skin materials: foliage, water, roads, roofs.
struct SeasonLook {
    // leafA and leafB are the two ends of the blend that Trees picks from; bush serves both the
    // trees and the bushes of plain land.
    Vector4 leafA, leafB, bush, reed, sheaf;
    bool snowCaps;          // snow on tree tops and roofs
    bool bales;             // round hay bales on fields in place of standing sheaves
    glm::vec3 water;        // lakes and rivers tinted towards this
    // Share of the tint in the result: 0 keeps the side's own colour, and winter's 0.7 leaves 30
    // percent of it.
    float waterMix;
    bool frozen;            // ice: no flow, a dull shine
    glm::vec3 track;        // roads, rail beds and cobbles tinted towards this
    float trackMix;
};

// The values are given by position, so reordering the fields of SeasonLook means reordering all
// three lists. Any name but the two tested gets summer, whose mixes of 0 make its black tints have
// no effect.
SeasonLook LookOf(const std::string& season) {
    if (season == "Autumn")
        return {Hex(0xd9822b), Hex(0xb8452a), Hex(0xc98a2e), Hex(0x9a7a3c), Hex(0xc8a050), false, true,
                glm::vec3(0.22f, 0.38f, 0.45f), 0.35f, false, glm::vec3(0.42f, 0.3f, 0.2f), 0.35f};
    if (season == "Winter")
        return {Hex(0x2f5e4a), Hex(0x3f6f5c), Hex(0xdfe8ee), Hex(0xb9b59a), Hex(0xf4f8fb), true, false,
                glm::vec3(0.74f, 0.87f, 0.95f), 0.7f, true, glm::vec3(0.86f, 0.88f, 0.92f), 0.45f};
    return {Hex(0x2f7d3a), Hex(0x3f9147), Hex(0x5e9e45), Hex(0x5c8a3c), Hex(0xe9cf6a), false, false, glm::vec3(0.0f), 0.0f,
            false, glm::vec3(0.0f), 0.0f};
}

// A season's whole paint: its name, its look and the three skin materials (ground, crops, forest).
struct Palette {
    std::string season = "Summer";
    SeasonLook look = LookOf("Summer");
    // Indexed by SkinLayer. An entry may be null until LayerOf or SkinMaterial fills it with the
    // default material.
    std::array<MaterialPtr, 3> layers;
};

struct Caches {
    Palette palette;
    uint64_t seasonVersion = 1;
    // Holds the colour as it was asked for. Paint overwrites the material's colour with a tinted
    // one, so repainting from the material itself would add one season's tint on top of another's.
    struct Painted {
        std::string kind;
        Vector4 color;
        MaterialPtr material;
    };
    std::vector<Painted> painted;  // every side material, to repaint in place when the season changes
    MeshPtr tile;
    MeshPtr tileFar;
    // Keys look like "Winter:Forest#2" for one side and "Winter:Forest|River|...|" for a merged
    // tile. The season comes first because ReleaseUnused tells seasons apart by that prefix.
    std::map<std::string, MeshPtr> decorations;  // by six kinds (and by kind + side)
    std::map<std::string, MaterialPtr> materials;
    // The same materials by the exact kind and colour asked for: a repainted tile finds its six
    // without formatting their keys (colours a rounding apart still share one by the key above).
    struct Exact {
        std::string kind;
        Vector4 color;
        bool operator==(const Exact&) const = default;
    };
    struct ExactHash {
        size_t operator()(const Exact& e) const {
            size_t h = std::hash<std::string>{}(e.kind);
            // Multiplying between the channels makes their order count, so swapping red and blue
            // normally gives another hash. Equal colours hash alike, as the map requires.
            for (int i = 0; i < 4; ++i) h = h * 1000003u ^ std::hash<float>{}(e.color[i]);
            return h;
        }
    };
    std::unordered_map<Exact, MaterialPtr, ExactHash> byExact;
    // These are never added to painted, which is what keeps SetSeason away from them.
    std::map<std::string, MaterialPtr> stillMaterials;  // previews' own, by season and kind
    MaterialPtr decorationMaterial;
};
Caches& C() {
    static Caches c;
    return c;
}

// Deterministic jitter so decorations of different sides do not look stamped.
float Jitter(int side, int i, int salt) {
    // The result runs from 0 to 1, both included, and depends on nothing but the arguments; a
    // different salt gives an independent value for the same side and item. The products are
    // formed in int before the cast, so the arguments must stay small: a salt of 26 would already
    // overflow.
    uint32_t h = static_cast<uint32_t>(side * 73856093) ^ static_cast<uint32_t>(i * 19349663) ^ static_cast<uint32_t>(salt * 83492791);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return static_cast<float>((h ^ (h >> 15)) & 0xFFFF) / 65535.0f;
}

// A point of a side's sector: `along` from the centre towards the side's middle, `across` sideways.
Vector3 SectorPoint(int side, float along, float across, float y = TileMeshFactory::kTopHeight) {
    Vector3 d = TileMeshFactory::SideDirection(side);
    // The side's direction turned a quarter in the x-z plane. For side Right the direction is +x
    // and this is +z, so along 0.3 and across 0.1 give x 0.3 and z 0.1. Subtracting two points
    // that differ only in across yields this axis, which the builders below use for wheels and
    // bales.
    Vector3 p{-d.z, 0, d.x};
    return d * along + p * across + Vector3(0, y, 0);
}

const Vector4 kSnow = Hex(0xf3f7fb);

void Trees(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 trunk = Hex(0x6b4a2b);
    // Three trees a side: a wood when sides join, and few enough vertices for a big board.
    const float spots[3][2] = {{0.36f, -0.09f}, {0.26f, 0.04f}, {0.40f, 0.09f}};
    for (int i = 0; i < 3; ++i) {
        float s = 0.8f + 0.4f * Jitter(side, i, 1);
        Vector3 base = SectorPoint(side, spots[i][0], spots[i][1]);
        // Every third tree takes the bush colour: golden among the autumn reds.
        const float pick = Jitter(side, i, 2);
        // Below the threshold pick is at most 0.66, so pick * 1.5 stays under 1 and the blend
        // never leaves the two leaf colours: a pick of 0.4 lands 60 percent of the way to leafB.
        Vector4 leaf = pick > 0.66f ? look.bush * 0.9f : glm::mix(look.leafA, look.leafB, pick * 1.5f);
        // Winter's bush colour is nearly white, and a tree in it would be lost under its own snow
        // cap.
        if (look.snowCaps && pick > 0.66f) leaf = look.leafA;
        b.Cone(base, 0.02f * s, 0.0f, 0.09f * s, 3, trunk, trunk);
        b.Cone(base + Vector3(0, 0.035f * s, 0), 0.075f * s, 0.0f, 0.2f * s, 5, leaf, leaf);
        // The foliage runs from 0.035 to 0.235 above the base, before scaling by s. At 0.14 its
        // radius has shrunk to about 0.036, so a cap of radius 0.041 ending at 0.237 encloses the
        // tip without the two surfaces coinciding.
        if (look.snowCaps) b.Cone(base + Vector3(0, 0.14f * s, 0), 0.041f * s, 0.0f, 0.097f * s, 5, kSnow, kSnow);
    }
}

Vector4 Roof(const SeasonLook& look, const Vector4& roof) { return look.snowCaps ? kSnow : roof; }

void Houses(MeshBuilder& b, int side, const Vector4& roof, const SeasonLook& look) {
    const Vector4 walls[3] = {Hex(0xf1e6cf), Hex(0xe8d7b5), Hex(0xf6efe2)};
    // The third number turns the house by that part of a quarter turn: 0.5 is 45 degrees and 0.2
    // is 18.
    const float spots[3][3] = {{0.36f, -0.075f, 0.0f}, {0.26f, 0.035f, 0.5f}, {0.37f, 0.09f, 0.2f}};
    // SideAngle grows from +x towards +z, the opposite sense to a positive turn about the y axis,
    // hence the minus.
    float yaw = -TileMeshFactory::SideAngle(side);
    for (int i = 0; i < 3; ++i) {
        float s = 0.85f + 0.3f * Jitter(side, i, 3);
        Vector3 base = SectorPoint(side, spots[i][0], spots[i][1]);
        Vector3 size{0.11f * s, 0.075f * s, 0.08f * s};
        float y = yaw + 90.0f * spots[i][2];
        b.Box(base, size, walls[i], y);
        // Only the red channel varies, by up to a tenth, so neighbouring roofs differ slightly
        // while green and blue stay as given.
        b.GableRoof(base, size, 0.05f * s, Roof(look, roof) * Vector4(0.9f + 0.1f * Jitter(side, i, 4), 1, 1, 1), walls[i] * 0.92f, y);
    }
}

void Sawmill(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 wood = Hex(0xa0703f), dark = Hex(0x6b4626), roof = Hex(0x5d4a3a), cut = Hex(0xe2c48f);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 shed = SectorPoint(side, 0.31f, -0.035f);
    b.Box(shed, {0.16f, 0.08f, 0.11f}, wood, yaw + 90.0f);
    b.GableRoof(shed, {0.16f, 0.08f, 0.11f}, 0.05f, Roof(look, roof), dark, yaw + 90.0f);
    // A stack of logs beside the shed, pointing at the side.
    const Vector3 radial = TileMeshFactory::SideDirection(side);
    for (int i = 0; i < 3; ++i) {
        // The step of 0.036 is twice the log radius of 0.018, so the three logs lie side by side
        // and touch; the height of one radius rests them on the top face.
        Vector3 c = SectorPoint(side, 0.36f, 0.095f + 0.036f * i, TileMeshFactory::kTopHeight + 0.018f);
        b.Cylinder(c, radial, 0.018f, 0.1f, 6, dark, cut);
    }
    // The fourth log sits at 0.113, halfway between the first two at 0.095 and 0.131, and 0.032
    // above them, about the height at which equal round logs rest in the groove.
    b.Cylinder(SectorPoint(side, 0.36f, 0.113f, TileMeshFactory::kTopHeight + 0.05f), radial, 0.018f, 0.1f, 6, dark, cut);
}

void WaterMill(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 stone = Hex(0xcfc6b4), roof = Hex(0x3f5d75), wheel = Hex(0x7a5230);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 house = SectorPoint(side, 0.34f, 0.09f);
    b.Box(house, {0.10f, 0.10f, 0.09f}, stone, yaw);
    b.GableRoof(house, {0.10f, 0.10f, 0.09f}, 0.06f, Roof(look, roof), stone * 0.9f, yaw);
    // The wheel stands in the water beside the house, turning about the across axis.
    Vector3 across = SectorPoint(side, 0, 1, 0) - SectorPoint(side, 0, 0, 0);
    // The hub is 0.06 above the top face and the wheel's radius is 0.075, so its lowest 0.015
    // sinks below the surface and the wheel seems to dip into the water.
    Vector3 hub = SectorPoint(side, 0.30f, -0.015f, TileMeshFactory::kTopHeight + 0.06f);
    b.Cylinder(hub, across, 0.075f, 0.03f, 10, wheel, wheel * 0.8f);
    b.Cylinder(hub, across, 0.02f, 0.06f, 6, Hex(0x4a3320), Hex(0x4a3320));
}

void Barn(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 red = Hex(0xb5382c), white = Hex(0xf4efe6), roof = Hex(0x6a3b2e), hay = Hex(0xe5c25c);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 barn = SectorPoint(side, 0.31f, -0.03f);
    b.Box(barn, {0.13f, 0.10f, 0.15f}, red, yaw + 90.0f);
    b.GableRoof(barn, {0.13f, 0.10f, 0.15f}, 0.07f, Roof(look, roof), white, yaw + 90.0f);
    for (int i = 0; i < 2; ++i) {
        // Raised by its radius, a bale rests on the ground. The spacing of 0.055 against a
        // diameter of 0.05 leaves a narrow gap between the two.
        Vector3 c = SectorPoint(side, 0.35f + 0.055f * i, 0.12f, TileMeshFactory::kTopHeight + 0.025f);
        b.Cylinder(c, SectorPoint(side, 0, 1, 0) - SectorPoint(side, 0, 0, 0), 0.025f, 0.045f, 8, hay, hay * 0.85f);
    }
}

void Field(MeshBuilder& b, int side, const SeasonLook& look) {
    // Two sheaves of wheat so a field reads as crops even from afar; round bales after the harvest,
    // low drifts under snow.
    const Vector4 sheaf = look.sheaf;
    for (int i = 0; i < 2; ++i) {
        // The two stand diagonally, at along 0.28 and across -0.1, then at 0.38 and 0.1, so the
        // pair spreads over the sector.
        Vector3 base = SectorPoint(side, 0.28f + 0.1f * i, -0.1f + 0.2f * i);
        if (look.bales)
            b.Cylinder(base + Vector3(0, 0.03f, 0), SectorPoint(side, 0, 1, 0) - SectorPoint(side, 0, 0, 0), 0.03f, 0.045f,
                       8, sheaf, sheaf * 0.8f);
        else if (look.snowCaps)
            b.Cone(base, 0.045f, 0.012f, 0.03f, 6, sheaf, sheaf);
        else
            b.Cone(base, 0.03f, 0.0f, 0.07f, 5, sheaf, sheaf);
    }
}

void BonusGem(MeshBuilder& b, int side) {
    const Vector4 gold = Hex(0xffd84a), light = Hex(0xfff2a8);
    // The gem is two six-sided pyramids joined at a ring of radius 0.05. The lower tip hangs 0.07
    // below a centre 0.09 above the face, so the gem floats 0.02 clear of the ground.
    Vector3 c = SectorPoint(side, 0.28f, 0.0f, TileMeshFactory::kTopHeight + 0.09f);
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        Vector3 p0 = c + Vector3(std::cos(a0), 0, std::sin(a0)) * 0.05f, p1 = c + Vector3(std::cos(a1), 0, std::sin(a1)) * 0.05f;
        // Points out through the middle of this segment; the upper faces tip it upwards and the
        // lower ones downwards.
        Vector3 out{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)};
        b.Triangle(p0, p1, c + Vector3(0, 0.06f, 0), i % 2 ? gold : light, out + Vector3(0, 0.5f, 0));
        b.Triangle(p0, p1, c - Vector3(0, 0.07f, 0), gold * 0.85f, out - Vector3(0, 0.5f, 0));
    }
}

void Reeds(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 reed = look.reed;
    for (int i = 0; i < 3; ++i) {
        // Across runs over -0.12, -0.08 and -0.04, which keeps the reeds in one half of the
        // sector, near the outer edge.
        Vector3 base = SectorPoint(side, 0.42f, -0.12f + 0.04f * i, TileMeshFactory::kTopHeight);
        b.Cone(base, 0.01f, 0.0f, 0.05f + 0.02f * Jitter(side, i, 7), 3, reed, reed);
    }
}

void Bushes(MeshBuilder& b, int side, const SeasonLook& look) {
    const Vector4 bush = look.bush;
    // The draw depends on the side alone, so the same sides carry a bush on every plain tile. A
    // side that returns here leaves an empty mesh, which Decorations skips when merging.
    if (Jitter(side, 0, 9) < 0.5f) return;  // plain land: a bush here and there
    Vector3 base = SectorPoint(side, 0.3f, -0.1f + 0.2f * Jitter(side, 1, 9));
    b.Cone(base, 0.035f, 0.012f, 0.04f, 5, bush, bush * 1.1f);
}
}  // namespace

Vector3 TileMeshFactory::SideDirection(int side) { return board::HexCoord::SideDirection(SideOf(side)); }

float TileMeshFactory::SideAngle(int side) { return board::HexCoord::SideAngle(SideOf(side)); }

MeshPtr TileMeshFactory::TileMesh() {
    if (C().tile) return C().tile;
    auto mesh = std::make_shared<Mesh>("HexTile");
    mesh->submeshes.resize(6);
    const float R = kCircumradius, H = kTopHeight;
    // Scales the corners of the top face towards the centre: with a circumradius of about 0.577
    // the factor is 0.94, which puts them at about 0.542.
    const float inner = (R - kBevel) / R;
    for (int side = 0; side < 6; ++side) {
        MeshBuilder b(*mesh, static_cast<size_t>(side));
        // The sector's two corners lie 30 degrees either side of this angle. Submesh order is side
        // order, which is why a tile's material slots must follow it too.
        const float a = glm::radians(SideAngle(side));
        Vector3 d{std::cos(a), 0, std::sin(a)};
        Vector3 c0 = Vector3(std::cos(a - kPi / 6), 0, std::sin(a - kPi / 6)) * R;
        Vector3 c1 = Vector3(std::cos(a + kPi / 6), 0, std::sin(a + kPi / 6)) * R;
        // The sector's own texture coordinates: u across (0.5 on the centre line), v outwards.
        auto uv = [&](const Vector3& p) {
            Vector3 across{-d.z, 0, d.x};
            // The outer edge lies one apothem out along its whole length, so v is 1 there. At the
            // corners u is 0.5 plus or minus half the circumradius, about 0.21 and 0.79.
            return Vector2(0.5f + glm::dot(p, across), glm::dot(p, d) / kApothem);
        };
        Vector3 top0 = c0 * inner + Vector3(0, H, 0), top1 = c1 * inner + Vector3(0, H, 0), centre{0, H, 0};
        b.Triangle(centre, top0, top1, Vector4(1.0f), {0, 1, 0}, uv(centre), uv(top0), uv(top1));
        // A sloping skirt down to the ground: reads as a chunky bevelled tile with one face per side.
        const Vector4 skirt(0.78f, 0.74f, 0.68f, 1);
        // The skirt drops 0.12 while moving outwards by about 0.03. A perpendicular to it
        // therefore has outward and upward parts in a ratio near 4 to 1, which 0.3 and 0.08 come
        // close to.
        b.Quad(top0, top1, c1, c0, skirt, d * 0.3f + Vector3(0, 0.08f, 0), uv(top0), uv(top1), uv(c1), uv(c0));
    }
    mesh->MarkChanged();
    C().tile = mesh;
    return mesh;
}

MeshPtr TileMeshFactory::TileMeshFar() {
    if (C().tileFar) return C().tileFar;
    auto mesh = std::make_shared<Mesh>("HexTileFar");
    mesh->submeshes.resize(6);
    const float R = kCircumradius, H = kTopHeight;
    for (int side = 0; side < 6; ++side) {
        MeshBuilder b(*mesh, static_cast<size_t>(side));
        const float a = glm::radians(SideAngle(side));
        // The corners keep the full radius, with no inset and no skirt, so neighbouring far tiles
        // meet edge to edge. The submesh order matches TileMesh, and the same six materials fit
        // both.
        Vector3 c0 = Vector3(std::cos(a - kPi / 6), 0, std::sin(a - kPi / 6)) * R + Vector3(0, H, 0);
        Vector3 c1 = Vector3(std::cos(a + kPi / 6), 0, std::sin(a + kPi / 6)) * R + Vector3(0, H, 0);
        // The sector's main band colour is what shows at this size: sample the texture's centre line.
        b.Triangle({0, H, 0}, c0, c1, Vector4(0.97f, 0.97f, 0.97f, 1), {0, 1, 0}, {0.5f, 0.1f}, {0.5f, 0.6f}, {0.5f, 0.6f});
    }
    mesh->MarkChanged();
    C().tileFar = mesh;
    return mesh;
}

namespace {
MeshPtr SideDecoration(const std::string& kind, int side, const Palette& palette) {
    const SeasonLook& look = palette.look;
    // The skin is not part of the key: decorations take their colours from the season's look and
    // from constants, so the board and previews of one season can share them.
    const std::string key = palette.season + ":" + kind + "#" + std::to_string(side);
    auto it = C().decorations.find(key);
    if (it != C().decorations.end()) return it->second;
    auto mesh = std::make_shared<Mesh>("Decoration " + key);
    MeshBuilder b(*mesh, 0);
    // A kind without a branch, such as River or Road, leaves the mesh empty. The empty mesh is
    // cached as well, so later requests end at the lookup above.
    if (kind == "Forest") Trees(b, side, look);
    else if (kind == "City") Houses(b, side, Hex(0xc0563b), look);
    else if (kind == "Sawmill") Sawmill(b, side, look);
    else if (kind == "WaterMill") WaterMill(b, side, look);
    else if (kind == "Barn") Barn(b, side, look);
    else if (kind == "Field") Field(b, side, look);
    else if (kind == "Bonus") BonusGem(b, side);
    else if (kind == "Lake") Reeds(b, side, look);
    else if (kind == "Nothing") Bushes(b, side, look);
    mesh->MarkChanged();
    mesh->ShrinkToFit();
    C().decorations[key] = mesh;
    return mesh;
}

MeshPtr Decorations(const TileMeshFactory::SideKinds& kinds, const Palette& palette) {
    std::string key = palette.season + ":";
    for (const auto& k : kinds) key += k + "|";
    auto it = C().decorations.find(key);
    if (it != C().decorations.end()) return it->second;
    auto mesh = std::make_shared<Mesh>("Decorations " + key);
    std::array<MeshPtr, 6> parts;
    size_t vertices = 0, indices = 0;
    for (int side = 0; side < 6; ++side) {
        parts[side] = SideDecoration(kinds[side], side, palette);
        vertices += parts[side]->vertexCount();
        indices += parts[side]->indexCount();
    }
    // Kept for the game's length, one for every mix of kinds: exactly as large as it needs.
    mesh->Reserve(vertices, 0, indices);
    // Each part was built in the tile's own space, already turned to its side, so the identity
    // matrix is enough and everything goes into submesh 0 for the single decoration material.
    for (const MeshPtr& part : parts)
        if (part->vertexCount()) mesh->Append(*part, Matrix4(1.0f), 0);
    mesh->MarkChanged();
    C().decorations[key] = mesh;
    return mesh;
}
}  // namespace

MeshPtr TileMeshFactory::SideDecorationMesh(const std::string& kind, int side) { return SideDecoration(kind, side, C().palette); }

MeshPtr TileMeshFactory::DecorationMesh(const SideKinds& kinds) { return Decorations(kinds, C().palette); }

Vector4 TileMeshFactory::DefaultColor(const std::string& kind) {
    static const std::map<std::string, uint32_t> colors = {
        {"Forest", 0x2e6b30}, {"River", 0x3a86c8}, {"Field", 0xd8c25a}, {"Road", 0x9a8468},
        {"Bonus", 0xf2c230},  {"City", 0xc0563b},  {"Sawmill", 0x8b5a2b}, {"WaterMill", 0x5b8fa8},
        {"Barn", 0xb03a2e},   {"Lake", 0x2f78b5},  {"Rails", 0x7d7468},   {"Nothing", 0x8cc063},
    };
    // An unknown kind gets the colour of "Nothing", matching Paint, which gives it the plain
    // ground.
    auto it = colors.find(kind);
    return Hex(it == colors.end() ? 0x8cc063 : it->second);
}

namespace {
using Layer = SurfaceTextures::SkinLayer;

// The skin materials before any skin is installed: summer grass, wheat and moss.
MaterialPtr DefaultSkinMaterial(Layer layer) {
    auto m = std::make_shared<Material>(layer == Layer::Ground ? "SkinGround" : layer == Layer::Crops ? "SkinCrops" : "SkinForest");
    m->texture = layer == Layer::Ground ? "grass" : layer == Layer::Crops ? "field" : "forest";
    m->secondaryColor = kSummerGrass;
    m->color = layer == Layer::Ground ? kSummerGrass : layer == Layer::Crops ? Hex(0xd8c25a) : Hex(0x3b6f33);
    return m;
}

const Material& LayerOf(const Palette& palette, Layer layer) {
    // Writes the default into the caller's palette despite the const reference. That is valid
    // because the palettes passed in, the cached one and the local one of CreateSeasonTile, are
    // not const objects; a palette defined const must not be passed.
    MaterialPtr& m = const_cast<Palette&>(palette).layers[static_cast<size_t>(layer)];
    if (!m) m = DefaultSkinMaterial(layer);
    return *m;
}

// Copies the values and keeps no link, so a later change to a skin material shows on the sides
// only once SetSeason paints them again. Name, shine and flow stay the side's own.
void TakeLayer(Material& m, const Material& layer) {
    m.texture = layer.texture;
    m.color = layer.color;
    m.secondaryColor = layer.secondaryColor;
}

// How a side kind is painted in a season: plain land, fields and forests take the skin's three
// materials; water, tracks and yards follow the season's look on the skin's ground.
void Paint(Material& m, const std::string& kind, const Vector4& color, const Palette& palette) {
    const SeasonLook& look = palette.look;
    const Material& ground = LayerOf(palette, Layer::Ground);
    const glm::vec3 soil(ground.secondaryColor);
    glm::vec3 c(color);
    // The base that the branches below override. Forest, Field, Barn and plain land then lose the
    // given colour altogether, since they take a layer's; the other kinds keep it or mix it.
    m.name = kind;
    m.color = color;
    m.secondaryColor = ground.secondaryColor;
    m.specular = 0.08f;
    m.emission = glm::vec3(0.0f);
    m.flow = 0.0f;
    if (kind == "Forest") {
        TakeLayer(m, LayerOf(palette, Layer::Forest));
    } else if (kind == "Field") {
        TakeLayer(m, LayerOf(palette, Layer::Crops));
    } else if (kind == "River" || kind == "WaterMill" || kind == "Lake") {
        m.texture = kind == "Lake" ? "lake" : "river";
        // For the default River in winter, red goes from 0.227 to 0.227 * 0.3 + 0.74 * 0.7, about
        // 0.586. The alpha asked for is replaced by 1.
        m.color = Vector4(glm::mix(c, look.water, look.waterMix), 1.0f);
        // Ice has a dull shine and does not flow.
        m.specular = look.frozen ? 0.3f : kind == "Lake" ? 0.7f : 0.6f;
        m.flow = look.frozen ? 0.0f : (kind == "Lake" ? 0.02f : 0.08f);
        if (kind == "WaterMill") m.secondaryColor = Vector4(glm::mix(soil, glm::vec3(kSoil), 0.2f), 1.0f);
    } else if (kind == "Road" || kind == "Rails") {
        m.texture = kind == "Road" ? "road" : "rails";
        m.color = Vector4(glm::mix(c, look.track, look.trackMix), 1.0f);
    } else if (kind == "City") {
        // The first mix leaves 15 percent of the city's own colour, and winter's track mix of 0.45
        // cuts that to about 8 percent.
        m.texture = "city";
        // Cobbles; the roofs carry the colour.
        m.color = Vector4(glm::mix(glm::mix(c, glm::vec3(0.80f, 0.77f, 0.71f), 0.85f), look.track, look.trackMix), 1.0f);
    } else if (kind == "Sawmill") {
        m.texture = "planks";
        m.color = Vector4(glm::mix(glm::mix(c, glm::vec3(0.8f, 0.62f, 0.4f), 0.4f), look.track, look.trackMix * 0.5f), 1.0f);
    } else if (kind == "Barn") {
        TakeLayer(m, ground);
        m.secondaryColor = Vector4(glm::mix(soil, glm::vec3(0.85f, 0.75f, 0.45f), 0.35f), 1.0f);  // trampled straw
    } else if (kind == "Bonus") {
        m.texture = "bonus";
        m.secondaryColor = Vector4(glm::mix(c, glm::vec3(0.85f, 0.45f, 0.08f), 0.55f) * 0.85f, 1.0f);  // rays of deeper gold
        m.emission = c * 0.06f;
        m.specular = 0.9f;
    } else {
        TakeLayer(m, ground);
    }
}

std::string MaterialKey(const std::string& kind, const Vector4& color) {
    char key[128];
    // Rounding to three decimals is what lets nearly equal colours share a material: 0.4823 and
    // 0.4824 both print as 0.482. The text is cut at 127 characters, which leaves room for a kind
    // of about 100 beside four channels from 0 to 1.
    std::snprintf(key, sizeof key, "%s#%.3f,%.3f,%.3f,%.3f", kind.c_str(), color.r, color.g, color.b, color.a);
    return key;
}

// Every other name becomes "Summer" before it reaches a key or a comparison, so different
// spellings of the default share one set of cached objects.
std::string SeasonName(const std::string& season) { return (season == "Autumn" || season == "Winter") ? season : "Summer"; }
}  // namespace

MaterialPtr TileMeshFactory::SideMaterial(const std::string& kind, const Vector4& color) {
    SurfaceTextures::Register();
    Caches& c = C();
    Caches::Exact exact{kind, color};
    if (auto found = c.byExact.find(exact); found != c.byExact.end()) return found->second;
    const std::string key = MaterialKey(kind, color);
    // The reference points into the map, so filling it below also fills the cache. A colour within
    // rounding of an earlier one finds that material here, painted in the colour that was asked
    // for first.
    MaterialPtr& m = c.materials[key];
    if (!m) {
        m = std::make_shared<Material>(kind, color);
        Paint(*m, kind, color, c.palette);
        // This entry is how SetSeason finds the material again; without it the sides would stay in
        // the old season.
        c.painted.push_back({kind, color, m});
    }
    // Must come after the painting, when m is no longer null. The next request for exactly this
    // colour then skips the key formatting.
    c.byExact.emplace(std::move(exact), m);
    return m;
}

MaterialPtr TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer layer) {
    MaterialPtr& m = C().palette.layers[static_cast<size_t>(layer)];
    if (!m) m = DefaultSkinMaterial(layer);
    return m;
}

void TileMeshFactory::SetSeason(const std::string& season) {
    const std::string name = SeasonName(season);
    // Compared before the palette is overwritten. A name that normalises to the current season
    // does not count as a change.
    const bool turned = name != C().palette.season;
    C().palette.season = name;
    C().palette.look = LookOf(name);
    // The skin materials may have new textures even in the same season: repaint every side.
    for (auto& p : C().painted) Paint(*p.material, p.kind, p.color, C().palette);
    // Decorations follow from the season's name alone, so with the same name the tiles' meshes are
    // still right and no tile needs waking.
    if (!turned) return;
    // Decorations are vertex-coloured and cached per season; tiles pick the new ones on their next frame.
    ++C().seasonVersion;
    // Turns late updates back on for tiles that had stopped them, so that they get to see the new
    // version. The version has already moved by the time they run.
    for (TileVisual* visual : platform::FindObjectsOfType<TileVisual>(true))
        visual->SetUpdating(platform::Component::kLateUpdate, true);
}

GameObject* TileMeshFactory::CreateSeasonTile(const SideKinds& kinds, const SeasonSkin& skin, Transform* parent) {
    SurfaceTextures::Register();
    // A local palette keeps the preview apart from the board's season. Missing layers are filled
    // with defaults in this copy, and the caller's skin stays as it was.
    Palette palette;
    palette.season = SeasonName(skin.season);
    palette.look = LookOf(palette.season);
    palette.layers = skin.layers;
    GameObject* go = GameObject::Create("SeasonTile");
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    go->AddComponent<MeshFilter>()->SetSharedMesh(TileMesh());
    std::vector<MaterialPtr> slots(6);
    for (int i = 0; i < 6; ++i) {
        // Shared by the still tiles of one skin, apart from the board's materials.
        const std::string key = palette.season + "|" + (skin.layers[0] ? skin.layers[0]->texture : "") + "|" +
                                MaterialKey(kinds[i], DefaultColor(kinds[i]));
        // Within a season the ground texture alone stands for the skin in the key, so two skins
        // need different ground textures to get materials of their own.
        MaterialPtr& m = C().stillMaterials[key];
        if (!m) {
            m = std::make_shared<Material>(kinds[i]);
            Paint(*m, kinds[i], DefaultColor(kinds[i]), palette);
        }
        slots[i] = m;
    }
    go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(slots));
    GameObject* deco = GameObject::Create("Decorations");
    deco->transform()->SetParent(go->transform(), false);
    deco->SetLayer(go->layer());
    // The mesh goes into the shared decoration cache under the preview's season, where
    // ReleaseUnused can drop it once the preview is gone.
    deco->AddComponent<MeshFilter>()->SetSharedMesh(Decorations(kinds, palette));
    deco->AddComponent<MeshRenderer>()->SetSharedMaterial(DecorationMaterial());
    return go;
}

// Refers to the cached string itself, which SetSeason rewrites; a caller that wants to compare
// seasons later needs a copy.
const std::string& TileMeshFactory::season() { return C().palette.season; }
uint64_t TileMeshFactory::seasonVersion() { return C().seasonVersion; }

// One white material serves all seasons, since the season's colours are in the meshes' vertices.
MaterialPtr TileMeshFactory::DecorationMaterial() {
    if (!C().decorationMaterial) {
        C().decorationMaterial = std::make_shared<Material>("Decoration", Vector4(1.0f));
        C().decorationMaterial->specular = 0.12f;
    }
    return C().decorationMaterial;
}

GameObject* TileMeshFactory::CreatePlaceZoneOutline(Transform* parent, const Vector4& color) {
    GameObject* go = GameObject::Create("PlaceZoneOutline");
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    // Slightly above the parent's plane, yet well under a tile's top face at 0.12.
    go->transform()->SetLocalPosition({0, 0.02f, 0});
    auto* line = go->AddComponent<LineRenderer>();
    const float r = kCircumradius * 0.86f;
    for (int i = 0; i < 6; ++i) {
        // Corners at 30, 90, 150 degrees and so on match the tile's own, because the middle of
        // side Right is at 0. Six points suffice as the line is closed by loop.
        float a = glm::radians(30.0f + 60.0f * i);
        line->points.push_back({std::cos(a) * r, 0, std::sin(a) * r});
    }
    line->loop = true;
    line->width = 0.045f;
    line->color = color;
    line->pulse = 0.35f;
    GameObject* fill = GameObject::Create("Fill");
    fill->transform()->SetParent(go->transform(), false);
    fill->SetLayer(go->layer());
    fill->transform()->SetLocalEulerAngles({90, 0, 0});
    auto* sprite = fill->AddComponent<SpriteRenderer>();
    sprite->sprite = "hexagon";
    sprite->faceCamera = false;
    // Two percent wider than the outline's corner-to-corner size, which brings the fill's rim
    // under the line.
    sprite->size = {2 * r * 1.02f, 2 * r * 1.02f};
    // The fill ignores the alpha of the given colour, so a fainter outline does not make it
    // fainter.
    sprite->color = {color.r, color.g, color.b, 0.16f};
    return go;
}

GameObject* TileMeshFactory::CreateQuestBadge(Transform* parent, const std::string& text) {
    GameObject* go = GameObject::Create("QuestBadge");
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    go->transform()->SetLocalPosition({0, 0.55f, 0});
    auto* disc = go->AddComponent<SpriteRenderer>();
    disc->sprite = "circle";
    disc->size = {0.46f, 0.46f};
    disc->color = Hex(0xf5eed6);  // light and opaque: the dark count reads over any ground
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(go->transform(), false);
    ring->SetLayer(go->layer());
    auto* ringSprite = ring->AddComponent<SpriteRenderer>();
    ringSprite->sprite = "ring";
    ringSprite->size = {0.5f, 0.5f};
    ringSprite->color = Hex(0xffd24a);
    // The ring and the disc share one position, so the order has to decide which is drawn on top.
    ringSprite->sortingOrder = 1;
    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(go->transform(), false);
    label->SetLayer(go->layer());
    auto* t = label->AddComponent<TextLabel>();
    t->text = text;
    t->size = 0.17f;
    t->color = Vector4(0, 0, 0, 1);
    t->outlineColor = Vector4(0, 0, 0, 0);
    return go;
}

// Also puts the season back to summer and the version back to 1. Materials still held by tiles
// live on, but they leave the painted list, so a later SetSeason no longer reaches them.
void TileMeshFactory::ClearCaches() { C() = Caches{}; }

void TileMeshFactory::ReleaseUnused() {
    const std::string current = C().palette.season + ":";
    std::erase_if(C().decorations, [&](const auto& entry) {
        // A count of 1 means the cache is the sole owner. Merging copies the parts' geometry, so
        // the single-side meshes of another season can go even while a merged tile is still shown.
        return entry.second.use_count() == 1 && entry.first.compare(0, current.size(), current) != 0;
    });
}

}  // namespace hexmoor::look
