#include "look/BoardGround.h"

#include <algorithm>
#include <cmath>

#include "input/CameraBoardBounds.h"
#include "look/TileMeshFactory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/GroundPlane.h"

namespace hexmoor::look {

using platform::GroundPlane;

namespace {
// The ground's paint from the season's plain land: darker and greyer, so that the tiles stand out.
Vector4 Subdued(const Vector4& c) {
    const Vector3 rgb(c);
    const float grey = glm::dot(rgb, Vector3(0.299f, 0.587f, 0.114f));
    return Vector4(glm::mix(Vector3(grey), rgb, 0.6f) * 0.7f, 1.0f);
}

// Snow-covered tiles are nearly white: subdued alone the ground stays too pale to set them off, so
// in winter it takes the colder, deeper blue of snow in shade.
Vector4 InShadeOfSnow(const Vector4& c) { return Vector4(Vector3(c) * Vector3(0.78f, 0.86f, 1.0f), c.a); }
}  // namespace

BoardGround* BoardGround::Create(float radius, input::CameraBoardBounds* board) {
    GameObject* go = GameObject::Create("Board Ground");
    go->transform()->SetPosition({0.0f, -kDepth, 0.0f});
    auto* plane = go->AddComponent<GroundPlane>();
    plane->radius = radius;
    plane->detail = 0.4f;  // the land's grain, calm under the busy tiles
    auto* ground = go->AddComponent<BoardGround>();
    ground->board = board;
    return ground;
}

GroundPlane* BoardGround::plane() const { return GetComponent<GroundPlane>(); }

void BoardGround::Awake() {
    material_ = std::make_shared<platform::Material>("Board Ground");
    material_->specular = 0.0f;
    // One pattern repeat every four tiles: larger than on the tiles, so that it reads as distance.
    material_->textureScale = platform::Vector2(0.25f);
}

void BoardGround::Update() {
    GroundPlane* ground = plane();
    if (!ground) return;
    ground->material = material_;
    if (season_ != TileMeshFactory::seasonVersion()) Paint();
    Follow(platform::Time::unscaledDeltaTime);
}

void BoardGround::Paint() {
    season_ = TileMeshFactory::seasonVersion();
    const platform::Material& land = *TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer::Ground);
    material_->texture = land.texture;
    material_->color = Subdued(land.color);
    material_->secondaryColor = Subdued(land.secondaryColor);
    if (TileMeshFactory::season() == "Winter") {
        material_->color = InShadeOfSnow(material_->color);
        material_->secondaryColor = InShadeOfSnow(material_->secondaryColor);
    }
}

void BoardGround::Follow(float dt) {
    platform::Vector2 min, max;
    input::CameraBoardBounds* bounds = board.get();
    if (!bounds || !bounds->Extent(min, max)) return;
    GroundPlane* ground = plane();
    const platform::Vector2 centre = (min + max) * 0.5f;
    const float radius = glm::length(max - min) * 0.5f + margin;
    // Eases out to the new extent rather than jumping as a tile is laid.
    const float k = 1.0f - std::exp(-4.0f * std::max(dt, 0.0f));
    transform()->SetPosition(glm::mix(transform()->position(), Vector3(centre.x, -kDepth, centre.y), k));
    ground->radius = glm::mix(ground->radius, radius, k);
}

}  // namespace hexmoor::look
