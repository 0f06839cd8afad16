/*
 * Builds scenes straight from tile visuals, lights, particles and interface items. Spiral turns a
 * running number into a cell, AxialToWorld turns the cell into a position and TileOf picks the
 * side kinds, so the same numbers give the same layout at each run. BuildShowcase and BuildBoard
 * share the camera of BuildCameraAndLights, which looks at the origin, where the spiral starts.
 * Nothing here removes the objects again; SmokeTest resets the engine for that.
 */
#include "platform/app/DemoScene.h"

#include <cmath>
#include <string>


#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TileMeshFactory.h"
#include "platform/render/TileVisual.h"

namespace hexmoor::platform {

namespace {
// Axial hex coordinates to the board's x-z plane (neighbours one unit apart, rows along x).
Vector3 AxialToWorld(int q, int r) { return {static_cast<float>(q) + 0.5f * static_cast<float>(r), 0.0f, 0.8660254f * static_cast<float>(r)}; }

const char* kKinds[] = {"Forest", "River", "Field", "Road", "Bonus", "City", "Sawmill", "WaterMill", "Barn", "Lake", "Rails", "Nothing"};

TileVisual::SideKinds TileOf(int index) {
    // A handful of tile kinds as a designer would make them: mostly one or two kinds per tile.
    static const TileVisual::SideKinds tiles[] = {
        {"Forest", "Forest", "Forest", "Nothing", "Forest", "Nothing"},
        {"Field", "Field", "Road", "Road", "Field", "Field"},
        {"River", "Nothing", "Nothing", "Forest", "Nothing", "River"},
        {"City", "City", "Road", "City", "Nothing", "Road"},
        {"Lake", "Lake", "Lake", "Lake", "Lake", "Lake"},
        {"Rails", "Nothing", "Field", "Field", "Nothing", "Rails"},
        {"Forest", "Sawmill", "Forest", "Forest", "Nothing", "Forest"},
        {"River", "Field", "WaterMill", "Field", "Field", "River"},
        {"Field", "Barn", "Field", "Nothing", "Field", "Field"},
        {"Nothing", "Nothing", "Bonus", "Nothing", "Nothing", "Nothing"},
        {"Road", "Forest", "Forest", "Road", "Nothing", "Nothing"},
        {"City", "City", "City", "City", "City", "Road"},
    };
    // sizeof makes the remainder unsigned, so the entry stays from 0 to 11 for whatever index
    // comes in: 7 and 19 both pick the watermill tile.
    return tiles[index % (sizeof tiles / sizeof tiles[0])];
}

// Axial coordinates of the n-th cell of a spiral from the origin.
void Spiral(int n, int& q, int& r) {
    // The six neighbour steps in turning order. From dirs[4] times the ring, walking one ring's
    // length along each of them leads round and back to the start, so the order and the starting
    // corner belong together.
    static const int dirs[6][2] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};
    q = r = 0;
    if (n == 0) return;
    int ring = 1, count = 1;
    // count is the number of cells inside the current ring, which has 6 * ring cells of its own.
    // For n = 9, 1 + 6 <= 9 moves on to ring 2 with count 7, then 7 + 12 > 9 stops; k = 2 steps
    // lead from (0, -2) to (2, -2).
    while (count + 6 * ring <= n) {
        count += 6 * ring;
        ++ring;
    }
    int k = n - count;
    q = dirs[4][0] * ring;
    r = dirs[4][1] * ring;
    for (int side = 0; side < 6 && k > 0; ++side)
        for (int step = 0; step < ring && k > 0; ++step, --k) {
            q += dirs[side][0];
            r += dirs[side][1];
        }
}
}  // namespace

Camera* DemoScene::BuildCameraAndLights(float distance) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetEulerAngles({50, 0, 0});
    // The forward direction comes from the turn set just before, so the two cannot change places.
    // Backing off along it keeps the origin in the middle of the view.
    camGo->transform()->SetPosition(-camGo->transform()->forward() * distance);
    auto* cam = camGo->AddComponent<Camera>();
    // BuildBoard works out its distance with half of this angle, 22.5 degrees; change both
    // together.
    cam->fieldOfView = 45.0f;
    cam->farClipPlane = 400.0f;
    cam->backgroundColor = {0.48f, 0.70f, 0.86f, 1.0f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, -35, 0});
    auto* l = sun->AddComponent<Light>();
    l->color = {1.0f, 0.93f, 0.80f};
    l->intensity = 0.85f;
    GameObject* sky = GameObject::Create("Sky Light");
    auto* a = sky->AddComponent<Light>();
    a->type = Light::Type::Ambient;
    a->color = {0.46f, 0.52f, 0.62f};
    a->groundColor = {0.28f, 0.25f, 0.20f};
    return cam;
}

void DemoScene::BuildShowcase(const std::string& season) {
    TileMeshFactory::SetSeason(season);
    BuildCameraAndLights(7.5f);
    for (int i = 0; i < 19; ++i) {
        int q, r;
        Spiral(i, q, r);
        TileVisual* t = TileVisual::Create(TileOf(i));
        t->transform()->SetPosition(AxialToWorld(q, r));
        if (i == 9) TileMeshFactory::CreateQuestBadge(t->transform(), "2/5");
    }
    // The unconfirmed tile, lifted, beside free places.
    int q, r;
    // The nineteen tiles fill cells 0 to 18, the centre and two whole rings (1 + 6 + 12). Cells 19
    // to 23 therefore begin the third ring: the lifted tile takes 20, and the outlines take 19 and
    // 21 to 23 beside it.
    Spiral(20, q, r);
    TileVisual* ghost = TileVisual::Create(TileOf(7));
    ghost->transform()->SetPosition(AxialToWorld(q, r));
    ghost->SetHighlighted(true);
    for (int i : {19, 21, 22, 23}) {
        Spiral(i, q, r);
        GameObject* zone = TileMeshFactory::CreatePlaceZoneOutline(nullptr);
        zone->transform()->SetPosition(AxialToWorld(q, r) + Vector3(0, 0.02f, 0));
    }
    // Traffic on the roads and rivers, as the game sends it along its chains.
    const struct {
        const char* kind;
        Vector3 at;
        float yaw;
    } vehicles[] = {{"Car", {0.35f, 0.12f, 0.55f}, 60}, {"Boat", {-0.8f, 0.09f, -1.35f}, 150}, {"Train", {-1.65f, 0.12f, 0.1f}, -30},
                    {"Wagon", {-1.55f, 0.12f, -0.06f}, -30}};
    for (const auto& v : vehicles)
        if (GameObject* go = TileMeshFactory::CreateVehicle(v.kind)) {
            go->transform()->SetPosition(v.at);
            go->transform()->SetEulerAngles({0, v.yaw, 0});
        }
    if (season == "Autumn") {
        ParticleSystem* leaves = ParticlePresets::Create(ParticlePresets::Kind::AutumnLeaves, nullptr);
        leaves->transform()->SetPosition({0, 1.2f, 0});
        leaves->Simulate(2.0f);
        ParticleSystem* rain = ParticlePresets::Create(ParticlePresets::Kind::Rain, nullptr);
        rain->transform()->SetPosition({0, 6, 0});
        rain->Simulate(2.0f);
    } else if (season == "Winter") {
        ParticleSystem* snow = ParticlePresets::Create(ParticlePresets::Kind::Snow, nullptr);
        snow->transform()->SetPosition({0, 5, 0});
        snow->Simulate(8.0f);
    } else {
        ParticleSystem* pollen = ParticlePresets::Create(ParticlePresets::Kind::SummerPollen, nullptr);
        pollen->transform()->SetPosition({-1.0f, 0.6f, 0.5f});
        pollen->Simulate(2.0f);
    }

    // The items go straight into the renderer's list. Window::Draw leaves them alone as long as
    // there are no canvases; with canvases it would replace them.
    UiDrawList& ui = Renderer::uiDrawList();
    ui.Clear();
    UiDrawItem panel;
    panel.rect = {20, 20, 300, 64};
    panel.color = {0.12f, 0.18f, 0.30f, 0.78f};
    panel.cornerRadius = 18;
    ui.items.push_back(panel);
    UiDrawItem title;
    title.kind = UiDrawItem::Kind::Text;
    title.rect = {20, 20, 300, 64};
    title.text = "Hexmoor";
    title.fontSize = 36;
    title.color = {1.0f, 0.96f, 0.86f, 1.0f};
    ui.items.push_back(title);
}

Camera* DemoScene::BuildBoard(int tiles) {
    int q = 0, r = 0;
    float extent = 1.0f;
    for (int i = 0; i < tiles; ++i) {
        Spiral(i, q, r);
        TileVisual* t = TileVisual::Create(TileOf(i * 7 + q * 3));
        Vector3 p = AxialToWorld(q, r);
        t->transform()->SetPosition(p);
        // The farthest tile centre sets the camera distance. 91 tiles fill five rings, so extent
        // is 5 and the distance 5 / 0.414 * 1.05 + 2, about 14.7. Starting from 1 keeps the camera
        // off a board of one tile or none.
        extent = std::max(extent, glm::length(p));
    }
    // Far enough back that the whole round board fits the view.
    return BuildCameraAndLights(extent / std::tan(glm::radians(22.5f)) * 1.05f + 2.0f);
}

}  // namespace hexmoor::platform
