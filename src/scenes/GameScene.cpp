#include "scenes/GameScene.h"

#include "board/BoardLayers.h"
#include "board/Border.h"
#include "board/HexOfWorldTemplate.h"
#include "board/SingletonHexCollection.h"
#include "board/StartHexSpawner.h"
#include "input/CameraControlPC.h"
#include "input/ScrollAndPinch.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace hexmoor::scenes {

using namespace platform;
using board::BoardLayers;

namespace {

// Half the side of the square playing area around the start tile, in world units.
constexpr float kBoardHalfSize = 30.0f;

Camera* BuildCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 8.0f, -6.0f});
    cameraObject->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->cullingMask = ~BoardLayers::Mask(BoardLayers::kHexPreview);
    auto* desktop = cameraObject->AddComponent<input::CameraControlPC>();
    desktop->widthLimit = {-kBoardHalfSize, kBoardHalfSize};
    desktop->lenghtLimit = {-kBoardHalfSize - 8.0f, kBoardHalfSize};
    desktop->heightLimit = {3.0f, 22.0f};
    return camera;
}

void BuildBorder() {
    GameObject* border = GameObject::Create("Border");
    GameObject* topLeft = GameObject::Create("Border TopLeft");
    topLeft->transform()->SetParent(border->transform(), false);
    topLeft->transform()->SetLocalPosition({-kBoardHalfSize, 0.0f, kBoardHalfSize});
    GameObject* bottomRight = GameObject::Create("Border BottomRight");
    bottomRight->transform()->SetParent(border->transform(), false);
    bottomRight->transform()->SetLocalPosition({kBoardHalfSize, 0.0f, -kBoardHalfSize});
    auto* component = border->AddComponent<board::Border>();
    component->topLeftPos = topLeft;
    component->bottomRightPos = bottomRight;
}

}  // namespace

void GameScene::Build() {
    auto* deck = board::SingletonHexCollection::Instance();
    board::CellOfWorldDataConfig* startKind = nullptr;
    if (deck) {
        deck->InitStartHexesInDeck();
        if (!deck->hexesAvailable.empty()) startKind = deck->hexesAvailable.front().get();
    }
    board::HexOfWorldTemplate::Options cellOptions;
    cellOptions.name = "HexOfWorld";
    cellOptions.startData = startKind;
    auto cellTemplate = board::HexOfWorldTemplate::Create(cellOptions);

    BuildCamera();
    // Late-afternoon sun from behind the player's left shoulder: tops lit, sides in soft shade.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>();
    // The ground plane of the touch camera: the board's plane through the origin, facing up.
    GameObject::Create("Ground")->AddComponent<input::ScrollAndPinch>();
    BuildBorder();
    GameObject::Create("StartHexSpawner")->AddComponent<board::StartHexSpawner>()->hexPrefub = cellTemplate;

    if (deck) deck->Init();
}

}  // namespace hexmoor::scenes
