/*
 * Builds small vehicle meshes from boxes, cones, cylinders and triangles, and wraps them in scene
 * objects. Mesh picks the shape by kind and keeps it in a cache; Create puts that shared mesh on a
 * new object with the common decoration material, so the colours must come from the vertices.
 */
#include "look/VehicleMeshFactory.h"

#include <map>

#include "look/TileMeshFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace hexmoor::look {

using namespace platform;

namespace {
// Splits the number into red, green and blue, each divided by 255, with full alpha: 0xd6453a
// becomes about (0.84, 0.27, 0.23).
Vector4 Hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f}; }
}  // namespace

MeshPtr VehicleMeshFactory::Mesh(const std::string& kind) {
    // Callers share the cached mesh, so changing a returned one changes each vehicle of that kind.
    static std::map<std::string, MeshPtr> cache;
    auto it = cache.find(kind);
    if (it != cache.end()) return it->second;
    auto mesh = std::make_shared<platform::Mesh>("Vehicle " + kind);
    MeshBuilder b(*mesh, 0);
    const Vector4 tyre = Hex(0x2a2a2e), glass = Hex(0x9fd3f0), white = Hex(0xf4f1ea);
    // Places a pair of wheels at each z. The centre height equals the radius, so the wheels touch
    // y = 0.
    auto wheels = [&](float halfWidth, std::initializer_list<float> zs, float r) {
        for (float z : zs)
            for (float x : {-halfWidth, halfWidth}) b.Cylinder({x, r, z}, {1, 0, 0}, r, 0.012f, 6, tyre, tyre);
    };
    if (kind == "Car") {
        b.Box({0, 0.012f, 0}, {0.06f, 0.03f, 0.11f}, Hex(0xd6453a));
        // The cabin starts at 0.042, the body's base of 0.012 plus its height of 0.03. Changing a
        // body's height means moving the parts stacked on it, in the train and wagon as well.
        b.Box({0, 0.042f, -0.008f}, {0.05f, 0.022f, 0.055f}, glass);
        wheels(0.031f, {-0.035f, 0.035f}, 0.014f);
    } else if (kind == "Boat") {
        const Vector4 hull = Hex(0x8a5a33), deck = Hex(0xc89b66);
        const float w = 0.035f, l = 0.07f, h = 0.03f;
        // A pointed hull: deck at the top, keel line below, bow at +z.
        Vector3 bow{0, h, l + 0.03f}, sternL{-w, h, -l}, sternR{w, h, -l}, midL{-w, h, l * 0.4f}, midR{w, h, l * 0.4f};
        // The keel is shorter than the deck, from -0.056 to 0.035 against -0.07 to 0.10, which
        // gives the slanted stern and bow.
        Vector3 keelBack{0, 0, -l * 0.8f}, keelFront{0, 0, l * 0.5f};
        b.Triangle(midL, midR, bow, deck, {0, 1, 0});
        b.Quad(sternL, sternR, midR, midL, deck, {0, 1, 0});
        b.Quad(sternL, midL, keelFront, keelBack, hull, {-1, -0.5f, 0});
        b.Quad(sternR, midR, keelFront, keelBack, hull, {1, -0.5f, 0});
        b.Triangle(midL, bow, keelFront, hull, {-1, -0.3f, 0.5f});
        b.Triangle(midR, bow, keelFront, hull, {1, -0.3f, 0.5f});
        b.Triangle(sternL, sternR, keelBack, hull, {0, -0.3f, -1});
        b.Cone({0, h, 0}, 0.004f, 0.004f, 0.11f, 4, Hex(0x5a3d22), Hex(0x5a3d22));
        // The sail shows from both sides.
        Vector3 s0{0, h + 0.02f, 0.005f}, s1{0, h + 0.11f, 0.005f}, s2{0, h + 0.02f, 0.06f};
        b.Triangle(s0, s1, s2, white, {1, 0, 0});
        b.Triangle(s0, s1, s2, white, {-1, 0, 0});
    } else if (kind == "Train") {
        const Vector4 body = Hex(0x2f5d8a), dark = Hex(0x22252b), red = Hex(0xc23b2e);
        b.Box({0, 0.014f, 0.01f}, {0.055f, 0.035f, 0.1f}, body);
        b.Box({0, 0.049f, -0.025f}, {0.055f, 0.03f, 0.04f}, body * 1.1f);
        b.GableRoof({0, 0.049f, -0.025f}, {0.055f, 0.03f, 0.04f}, 0.012f, dark, dark, 90.0f, 0.004f);
        b.Cone({0, 0.049f, 0.04f}, 0.009f, 0.011f, 0.03f, 6, dark, dark);
        b.Box({0, 0.0f, 0.062f}, {0.05f, 0.012f, 0.01f}, red);
        wheels(0.029f, {-0.03f, 0.0f, 0.035f}, 0.012f);
    } else if (kind == "Wagon") {
        b.Box({0, 0.014f, 0}, {0.055f, 0.04f, 0.1f}, Hex(0x9b6b3c));
        b.Box({0, 0.054f, 0}, {0.058f, 0.006f, 0.104f}, Hex(0x6b4626));
        wheels(0.029f, {-0.03f, 0.03f}, 0.012f);
    }
    mesh->MarkChanged();
    // An unknown kind matches no branch and is cached as an empty mesh, so later requests for it
    // end at the lookup.
    cache[kind] = mesh;
    return mesh;
}

GameObject* VehicleMeshFactory::Create(const std::string& kind, Transform* parent) {
    MeshPtr mesh = Mesh(kind);
    // Checked before the object is made, so an unknown kind leaves nothing behind in the scene.
    if (mesh->vertexCount() == 0) return nullptr;
    GameObject* go = GameObject::Create(kind);
    if (parent) {
        go->transform()->SetParent(parent, false);
        go->SetLayer(parent->gameObject()->layer());
    }
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(TileMeshFactory::DecorationMaterial());
    return go;
}

}  // namespace hexmoor::look
