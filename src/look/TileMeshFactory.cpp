#include "look/TileMeshFactory.h"

#include <cmath>
#include <map>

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

board::Side SideOf(int side) { return static_cast<board::Side>(((side % 6) + 6) % 6); }

Vector4 Hex(uint32_t rgb, float a = 1.0f) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}
const Vector4 kSummerGrass = Hex(0x7bb661);
const Vector4 kSoil = Hex(0x8a6a45);

struct SeasonLook {
    Vector4 grass;
    Vector4 leafA, leafB, bush;
    glm::vec3 forestFloor;  // what the forest's own colour is mixed with
    float forestMix;
    glm::vec3 water;        // lakes and rivers tinted towards this
    float waterMix;
    glm::vec3 field;
    float fieldMix;
};

SeasonLook LookOf(const std::string& season) {
    if (season == "Autumn")
        return {Hex(0xa9a64e), Hex(0xd9822b), Hex(0xb8452a), Hex(0xc98a2e), glm::vec3(0.62f, 0.45f, 0.2f), 0.55f,
                glm::vec3(0.25f, 0.45f, 0.6f), 0.25f, glm::vec3(0.78f, 0.6f, 0.3f), 0.35f};
    if (season == "Winter")
        return {Hex(0xe9eef3), Hex(0x2f5e4a), Hex(0x3f6f5c), Hex(0xc9d6dc), glm::vec3(0.9f, 0.93f, 0.97f), 0.7f,
                glm::vec3(0.72f, 0.86f, 0.95f), 0.6f, glm::vec3(0.88f, 0.9f, 0.93f), 0.75f};
    return {kSummerGrass, Hex(0x2f7d3a), Hex(0x3f9147), Hex(0x5e9e45), glm::vec3(kSummerGrass), 0.35f, glm::vec3(0.0f), 0.0f,
            glm::vec3(0.0f), 0.0f};
}

struct Caches {
    std::string season = "Summer";
    SeasonLook look = LookOf("Summer");
    uint64_t seasonVersion = 1;
    struct Painted {
        std::string kind;
        Vector4 color;
        MaterialPtr material;
    };
    std::vector<Painted> painted;  // every side material, to repaint in place when the season changes
    MeshPtr tile;
    MeshPtr tileFar;
    std::map<std::string, MeshPtr> decorations;  // by six kinds (and by kind + side)
    std::map<std::string, MaterialPtr> materials;
    MaterialPtr decorationMaterial;
};
Caches& C() {
    static Caches c;
    return c;
}

// Deterministic jitter so decorations of different sides do not look stamped.
float Jitter(int side, int i, int salt) {
    uint32_t h = static_cast<uint32_t>(side * 73856093) ^ static_cast<uint32_t>(i * 19349663) ^ static_cast<uint32_t>(salt * 83492791);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return static_cast<float>((h ^ (h >> 15)) & 0xFFFF) / 65535.0f;
}

// A point of a side's sector: `along` from the centre towards the side's middle, `across` sideways.
Vector3 SectorPoint(int side, float along, float across, float y = TileMeshFactory::kTopHeight) {
    Vector3 d = TileMeshFactory::SideDirection(side);
    Vector3 p{-d.z, 0, d.x};
    return d * along + p * across + Vector3(0, y, 0);
}

void Trees(MeshBuilder& b, int side) {
    const Vector4 leafA = C().look.leafA, leafB = C().look.leafB, trunk = Hex(0x6b4a2b);
    // Three trees a side: a wood when sides join, and few enough vertices for a big board.
    const float spots[3][2] = {{0.36f, -0.09f}, {0.26f, 0.04f}, {0.40f, 0.09f}};
    for (int i = 0; i < 3; ++i) {
        float s = 0.8f + 0.4f * Jitter(side, i, 1);
        Vector3 base = SectorPoint(side, spots[i][0], spots[i][1]);
        Vector4 leaf = glm::mix(leafA, leafB, Jitter(side, i, 2));
        b.Cone(base, 0.02f * s, 0.0f, 0.09f * s, 3, trunk, trunk);
        b.Cone(base + Vector3(0, 0.035f * s, 0), 0.075f * s, 0.0f, 0.2f * s, 5, leaf, leaf);
    }
}

void Houses(MeshBuilder& b, int side, const Vector4& roof) {
    const Vector4 walls[3] = {Hex(0xf1e6cf), Hex(0xe8d7b5), Hex(0xf6efe2)};
    const float spots[3][3] = {{0.36f, -0.075f, 0.0f}, {0.26f, 0.035f, 0.5f}, {0.37f, 0.09f, 0.2f}};
    float yaw = -TileMeshFactory::SideAngle(side);
    for (int i = 0; i < 3; ++i) {
        float s = 0.85f + 0.3f * Jitter(side, i, 3);
        Vector3 base = SectorPoint(side, spots[i][0], spots[i][1]);
        Vector3 size{0.11f * s, 0.075f * s, 0.08f * s};
        float y = yaw + 90.0f * spots[i][2];
        b.Box(base, size, walls[i], y);
        b.GableRoof(base, size, 0.05f * s, roof * Vector4(0.9f + 0.2f * Jitter(side, i, 4), 1, 1, 1), walls[i] * 0.92f, y);
    }
}

void Sawmill(MeshBuilder& b, int side) {
    const Vector4 wood = Hex(0xa0703f), dark = Hex(0x6b4626), roof = Hex(0x5d4a3a), cut = Hex(0xe2c48f);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 shed = SectorPoint(side, 0.31f, -0.035f);
    b.Box(shed, {0.16f, 0.08f, 0.11f}, wood, yaw + 90.0f);
    b.GableRoof(shed, {0.16f, 0.08f, 0.11f}, 0.05f, roof, dark, yaw + 90.0f);
    // A stack of logs beside the shed, pointing at the side.
    const Vector3 radial = TileMeshFactory::SideDirection(side);
    for (int i = 0; i < 3; ++i) {
        Vector3 c = SectorPoint(side, 0.36f, 0.095f + 0.036f * i, TileMeshFactory::kTopHeight + 0.018f);
        b.Cylinder(c, radial, 0.018f, 0.1f, 6, dark, cut);
    }
    b.Cylinder(SectorPoint(side, 0.36f, 0.113f, TileMeshFactory::kTopHeight + 0.05f), radial, 0.018f, 0.1f, 6, dark, cut);
}

void WaterMill(MeshBuilder& b, int side) {
    const Vector4 stone = Hex(0xcfc6b4), roof = Hex(0x3f5d75), wheel = Hex(0x7a5230);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 house = SectorPoint(side, 0.34f, 0.09f);
    b.Box(house, {0.10f, 0.10f, 0.09f}, stone, yaw);
    b.GableRoof(house, {0.10f, 0.10f, 0.09f}, 0.06f, roof, stone * 0.9f, yaw);
    // The wheel stands in the water beside the house, turning about the across axis.
    Vector3 across = SectorPoint(side, 0, 1, 0) - SectorPoint(side, 0, 0, 0);
    Vector3 hub = SectorPoint(side, 0.30f, -0.015f, TileMeshFactory::kTopHeight + 0.06f);
    b.Cylinder(hub, across, 0.075f, 0.03f, 10, wheel, wheel * 0.8f);
    b.Cylinder(hub, across, 0.02f, 0.06f, 6, Hex(0x4a3320), Hex(0x4a3320));
}

void Barn(MeshBuilder& b, int side) {
    const Vector4 red = Hex(0xb5382c), white = Hex(0xf4efe6), roof = Hex(0x6a3b2e), hay = Hex(0xe5c25c);
    float yaw = -TileMeshFactory::SideAngle(side);
    Vector3 barn = SectorPoint(side, 0.31f, -0.03f);
    b.Box(barn, {0.13f, 0.10f, 0.15f}, red, yaw + 90.0f);
    b.GableRoof(barn, {0.13f, 0.10f, 0.15f}, 0.07f, roof, white, yaw + 90.0f);
    for (int i = 0; i < 2; ++i) {
        Vector3 c = SectorPoint(side, 0.35f + 0.055f * i, 0.12f, TileMeshFactory::kTopHeight + 0.025f);
        b.Cylinder(c, SectorPoint(side, 0, 1, 0) - SectorPoint(side, 0, 0, 0), 0.025f, 0.045f, 8, hay, hay * 0.85f);
    }
}

void Field(MeshBuilder& b, int side) {
    // Two sheaves of wheat so a field reads as crops even from afar.
    const Vector4 wheat = Hex(0xe9cf6a);
    for (int i = 0; i < 2; ++i) {
        Vector3 base = SectorPoint(side, 0.28f + 0.1f * i, -0.1f + 0.2f * i);
        b.Cone(base, 0.03f, 0.0f, 0.07f, 5, wheat, wheat);
    }
}

void BonusGem(MeshBuilder& b, int side) {
    const Vector4 gold = Hex(0xffd84a), light = Hex(0xfff2a8);
    Vector3 c = SectorPoint(side, 0.28f, 0.0f, TileMeshFactory::kTopHeight + 0.09f);
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        Vector3 p0 = c + Vector3(std::cos(a0), 0, std::sin(a0)) * 0.05f, p1 = c + Vector3(std::cos(a1), 0, std::sin(a1)) * 0.05f;
        Vector3 out{std::cos((a0 + a1) / 2), 0, std::sin((a0 + a1) / 2)};
        b.Triangle(p0, p1, c + Vector3(0, 0.06f, 0), i % 2 ? gold : light, out + Vector3(0, 0.5f, 0));
        b.Triangle(p0, p1, c - Vector3(0, 0.07f, 0), gold * 0.85f, out - Vector3(0, 0.5f, 0));
    }
}

void Reeds(MeshBuilder& b, int side) {
    const Vector4 reed = Hex(0x5c8a3c);
    for (int i = 0; i < 3; ++i) {
        Vector3 base = SectorPoint(side, 0.42f, -0.12f + 0.04f * i, TileMeshFactory::kTopHeight);
        b.Cone(base, 0.01f, 0.0f, 0.05f + 0.02f * Jitter(side, i, 7), 3, reed, reed);
    }
}

void Bushes(MeshBuilder& b, int side) {
    const Vector4 bush = C().look.bush;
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
    const float inner = (R - kBevel) / R;
    for (int side = 0; side < 6; ++side) {
        MeshBuilder b(*mesh, static_cast<size_t>(side));
        const float a = glm::radians(SideAngle(side));
        Vector3 d{std::cos(a), 0, std::sin(a)};
        Vector3 c0 = Vector3(std::cos(a - kPi / 6), 0, std::sin(a - kPi / 6)) * R;
        Vector3 c1 = Vector3(std::cos(a + kPi / 6), 0, std::sin(a + kPi / 6)) * R;
        // The sector's own texture coordinates: u across (0.5 on the centre line), v outwards.
        auto uv = [&](const Vector3& p) {
            Vector3 across{-d.z, 0, d.x};
            return Vector2(0.5f + glm::dot(p, across), glm::dot(p, d) / kApothem);
        };
        Vector3 top0 = c0 * inner + Vector3(0, H, 0), top1 = c1 * inner + Vector3(0, H, 0), centre{0, H, 0};
        b.Triangle(centre, top0, top1, Vector4(1.0f), {0, 1, 0}, uv(centre), uv(top0), uv(top1));
        // A sloping skirt down to the ground: reads as a chunky bevelled tile with one face per side.
        const Vector4 skirt(0.78f, 0.74f, 0.68f, 1);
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
        Vector3 c0 = Vector3(std::cos(a - kPi / 6), 0, std::sin(a - kPi / 6)) * R + Vector3(0, H, 0);
        Vector3 c1 = Vector3(std::cos(a + kPi / 6), 0, std::sin(a + kPi / 6)) * R + Vector3(0, H, 0);
        // The sector's main band colour is what shows at this size: sample the texture's centre line.
        b.Triangle({0, H, 0}, c0, c1, Vector4(0.97f, 0.97f, 0.97f, 1), {0, 1, 0}, {0.5f, 0.1f}, {0.5f, 0.6f}, {0.5f, 0.6f});
    }
    mesh->MarkChanged();
    C().tileFar = mesh;
    return mesh;
}

MeshPtr TileMeshFactory::SideDecorationMesh(const std::string& kind, int side) {
    const std::string key = kind + "#" + std::to_string(side);
    auto it = C().decorations.find(key);
    if (it != C().decorations.end()) return it->second;
    auto mesh = std::make_shared<Mesh>("Decoration " + key);
    MeshBuilder b(*mesh, 0);
    if (kind == "Forest") Trees(b, side);
    else if (kind == "City") Houses(b, side, Hex(0xc0563b));
    else if (kind == "Sawmill") Sawmill(b, side);
    else if (kind == "WaterMill") WaterMill(b, side);
    else if (kind == "Barn") Barn(b, side);
    else if (kind == "Field") Field(b, side);
    else if (kind == "Bonus") BonusGem(b, side);
    else if (kind == "Lake") Reeds(b, side);
    else if (kind == "Nothing") Bushes(b, side);
    mesh->MarkChanged();
    C().decorations[key] = mesh;
    return mesh;
}

MeshPtr TileMeshFactory::DecorationMesh(const SideKinds& kinds) {
    std::string key;
    for (const auto& k : kinds) key += k + "|";
    auto it = C().decorations.find(key);
    if (it != C().decorations.end()) return it->second;
    auto mesh = std::make_shared<Mesh>("Decorations " + key);
    mesh->submeshes.resize(1);
    for (int side = 0; side < 6; ++side) {
        MeshPtr part = SideDecorationMesh(kinds[side], side);
        if (part->vertexCount()) mesh->Append(*part, Matrix4(1.0f), 0);
    }
    mesh->MarkChanged();
    C().decorations[key] = mesh;
    return mesh;
}

Vector4 TileMeshFactory::DefaultColor(const std::string& kind) {
    static const std::map<std::string, uint32_t> colors = {
        {"Forest", 0x2e6b30}, {"River", 0x3a86c8}, {"Field", 0xd8c25a}, {"Road", 0x9a8468},
        {"Bonus", 0xf2c230},  {"City", 0xc0563b},  {"Sawmill", 0x8b5a2b}, {"WaterMill", 0x5b8fa8},
        {"Barn", 0xb03a2e},   {"Lake", 0x2f78b5},  {"Rails", 0x7d7468},   {"Nothing", 0x8cc063},
    };
    auto it = colors.find(kind);
    return Hex(it == colors.end() ? 0x8cc063 : it->second);
}

namespace {
// How a side kind is painted: its pattern, and its colours in the current season.
void Paint(Material& m, const std::string& kind, const Vector4& color) {
    const SeasonLook& look = C().look;
    const glm::vec3 grass(look.grass);
    glm::vec3 c(color);
    m.name = kind;
    m.color = color;
    m.secondaryColor = look.grass;
    m.specular = 0.08f;
    m.emission = glm::vec3(0.0f);
    m.flow = 0.0f;
    if (kind == "Forest") {
        m.texture = "forest";
        m.color = Vector4(glm::mix(c, look.forestFloor, look.forestMix), 1.0f);
    } else if (kind == "River" || kind == "WaterMill" || kind == "Lake") {
        m.texture = kind == "Lake" ? "lake" : "river";
        m.color = Vector4(glm::mix(c, look.water, look.waterMix), 1.0f);
        m.specular = kind == "Lake" ? 0.7f : 0.6f;
        m.flow = C().season == "Winter" ? 0.0f : (kind == "Lake" ? 0.02f : 0.08f);  // frozen in winter
        if (kind == "WaterMill") m.secondaryColor = Vector4(glm::mix(grass, glm::vec3(kSoil), 0.2f), 1.0f);
    } else if (kind == "Road") {
        m.texture = "road";
    } else if (kind == "Rails") {
        m.texture = "rails";
    } else if (kind == "Field") {
        m.texture = "field";
        m.color = Vector4(glm::mix(c, look.field, look.fieldMix), 1.0f);
    } else if (kind == "City") {
        m.texture = "city";
        m.color = Vector4(glm::mix(c, glm::vec3(0.80f, 0.77f, 0.71f), 0.85f), 1.0f);  // cobbles; the roofs carry the colour
    } else if (kind == "Sawmill") {
        m.texture = "planks";
        m.color = Vector4(glm::mix(c, glm::vec3(0.8f, 0.62f, 0.4f), 0.4f), 1.0f);
    } else if (kind == "Barn") {
        m.texture = "grass";
        m.secondaryColor = Vector4(glm::mix(grass, glm::vec3(0.85f, 0.75f, 0.45f), 0.35f), 1.0f);  // trampled straw
    } else if (kind == "Bonus") {
        m.texture = "bonus";
        m.secondaryColor = Vector4(glm::mix(c, glm::vec3(0.85f, 0.45f, 0.08f), 0.55f) * 0.85f, 1.0f);  // rays of deeper gold
        m.emission = c * 0.06f;
        m.specular = 0.9f;
    } else {
        // Plain land takes the season's grass, tinted by its own colour.
        m.texture = "grass";
        m.secondaryColor = C().season == "Summer" ? color : Vector4(glm::mix(c, grass, 0.8f), 1.0f);
    }
}
}  // namespace

MaterialPtr TileMeshFactory::SideMaterial(const std::string& kind, const Vector4& color) {
    SurfaceTextures::Register();
    char key[128];
    std::snprintf(key, sizeof key, "%s#%.3f,%.3f,%.3f,%.3f", kind.c_str(), color.r, color.g, color.b, color.a);
    auto it = C().materials.find(key);
    if (it != C().materials.end()) return it->second;
    auto m = std::make_shared<Material>(kind, color);
    Paint(*m, kind, color);
    C().materials[key] = m;
    C().painted.push_back({kind, color, m});
    return m;
}

void TileMeshFactory::SetSeason(const std::string& season) {
    const std::string name = (season == "Autumn" || season == "Winter") ? season : "Summer";
    if (name == C().season) return;
    C().season = name;
    C().look = LookOf(name);
    for (auto& p : C().painted) Paint(*p.material, p.kind, p.color);
    // Decorations are vertex-coloured: build them again; tiles pick them up on their next frame.
    C().decorations.clear();
    ++C().seasonVersion;
    for (TileVisual* visual : platform::FindObjectsOfType<TileVisual>(true))
        visual->SetUpdating(platform::Component::kLateUpdate, true);
}

const std::string& TileMeshFactory::season() { return C().season; }
uint64_t TileMeshFactory::seasonVersion() { return C().seasonVersion; }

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
    go->transform()->SetLocalPosition({0, 0.02f, 0});
    auto* line = go->AddComponent<LineRenderer>();
    const float r = kCircumradius * 0.86f;
    for (int i = 0; i < 6; ++i) {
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
    sprite->size = {2 * r * 1.02f, 2 * r * 1.02f};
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
    disc->color = Hex(0x2b3a55, 0.92f);
    GameObject* ring = GameObject::Create("Ring");
    ring->transform()->SetParent(go->transform(), false);
    ring->SetLayer(go->layer());
    auto* ringSprite = ring->AddComponent<SpriteRenderer>();
    ringSprite->sprite = "ring";
    ringSprite->size = {0.5f, 0.5f};
    ringSprite->color = Hex(0xffd24a);
    ringSprite->sortingOrder = 1;
    GameObject* label = GameObject::Create("Text");
    label->transform()->SetParent(go->transform(), false);
    label->SetLayer(go->layer());
    auto* t = label->AddComponent<TextLabel>();
    t->text = text;
    t->size = 0.17f;
    t->color = Vector4(1.0f);
    t->outlineColor = Vector4(0, 0, 0, 0);
    return go;
}

void TileMeshFactory::ClearCaches() { C() = Caches{}; }

}  // namespace hexmoor::look
