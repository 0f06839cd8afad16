#include "input/CameraBoardBounds.h"

#include <algorithm>
#include <cmath>

#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "board/GameMode.h"
#include "board/HexOfWorld.h"
#include "input/CameraInputLock.h"
#include "input/UIResetCamera.h"
#include "persistence/SaveLoadFreeGame.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Plane.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace hexmoor::input {

using namespace platform;

namespace {

// Half the extent of a tile and of the ring of places around it: a framing shows where the next
// tile can go.
constexpr float kRingReach = 1.6f;

bool GroundPoint(const Ray& ray, Vector3& point) {
    float enter = 0.0f;
    if (!platform::Plane(Vector3(0, 1, 0), Vector3(0.0f)).Raycast(ray, enter)) return false;
    point = ray.GetPoint(enter);
    return true;
}

}  // namespace

Vector3 CameraBoardBounds::FramingPosition(Vector2 min, Vector2 max, const Quaternion& rotation, float fov,
                                           float aspect) {
    min -= Vector2(kRingReach);
    max += Vector2(kRingReach);
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    const Vector3 up = rotation * Vector3(0, 1, 0);
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    const float band = 1.0f - kBottomShare - kTopShare;
    // Far enough that the width fits the screen and the depth, foreshortened, fits the band.
    const float pitchSine = std::max(0.2f, -forward.y);
    const float forWidth = (max.x - min.x) * 0.5f / (tanHalf * aspect);
    const float forDepth = (max.y - min.y) * pitchSine * 0.5f / (tanHalf * band);
    const float distance = std::max({kMinFramingDistance, forWidth, forDepth});
    const Vector3 centre((min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f);
    // The board's centre sits in the middle of the band, not of the screen.
    const float bandMiddle = (kBottomShare + 1.0f - kTopShare) - 1.0f;  // in -1..1 screen terms
    return centre - forward * distance - up * (bandMiddle * distance * tanHalf);
}

Vector3 CameraBoardBounds::ShiftToShow(const Camera& camera, const Vector3& point) {
    const float low = kBottomShare + 0.04f, high = 1.0f - kTopShare - 0.04f;
    bool shown = true;
    for (const Vector3& around : {Vector3(0.0f), Vector3(1.0f, 0, 0), Vector3(-1.0f, 0, 0), Vector3(0, 0, 0.9f),
                                  Vector3(0, 0, -0.9f)}) {
        const Vector3 v = camera.WorldToViewportPoint(point + around);
        if (v.z <= 0.0f || v.y < low || v.y > high || v.x < 0.04f || v.x > 0.96f) shown = false;
    }
    if (shown) return Vector3(0.0f);
    Vector3 seen;
    if (!GroundPoint(camera.ViewportPointToRay(Vector3(0.5f, (low + high) * 0.5f, 0.0f)), seen)) return Vector3(0.0f);
    return Vector3(point.x - seen.x, 0.0f, point.z - seen.z);
}

Vector3 CameraBoardBounds::FramingPosition(const Quaternion& rotation, float fov) const {
    const auto* camera = GetComponent<Camera>();
    if (!camera || empty_) return transform()->position();
    return FramingPosition(min_, max_, rotation, fov, camera->aspect());
}

void CameraBoardBounds::Include(board::HexOfWorld* cell) {
    if (!cell || cell->gameObject()->layer() != board::BoardLayers::kCellOfWorld) return;
    const Vector3 p = cell->transform()->position();
    const Vector2 at(p.x, p.z);
    min_ = empty_ ? at : glm::min(min_, at);
    max_ = empty_ ? at : glm::max(max_, at);
    empty_ = false;
}

bool CameraBoardBounds::Extent(Vector2& min, Vector2& max) const {
    min = min_;
    max = max_;
    return !empty_;
}

void CameraBoardBounds::ScanBoard() {
    scanned_ = true;
    for (auto* cell : Engine::Get().FindObjectsOfType<board::HexOfWorld>())
        if (cell->data && cell != board::BuildingCellDetection::lastCreatedCell.get()) Include(cell);
}

void CameraBoardBounds::Awake() {
    board::BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &CameraBoardBounds::Include);
    persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent.Subscribe(this, &CameraBoardBounds::Include);
}

void CameraBoardBounds::OnDestroy() {
    board::BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &CameraBoardBounds::Include);
    persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent.Unsubscribe(this, &CameraBoardBounds::Include);
}

void CameraBoardBounds::Update() {
    if (!InputSystem::Get().keyboard().key("f").wasPressedThisFrame() || CameraInputLock::isLocked()) return;
    auto* mode = board::GameMode::Instance();
    if (mode && mode->currentMode() != board::GameMode::Mode::CameraControl) return;
    UIResetCamera* button = frameButton.get();
    if (button && (!button->buttonReset || button->buttonReset->interactable)) button->AlignCamera();
}

void CameraBoardBounds::LateUpdate() {
    if (!scanned_) ScanBoard();
    if (empty_) return;
    Vector3 look;
    if (!GroundPoint(Ray{transform()->position(), transform()->forward()}, look)) return;
    const Vector3 clamped(std::clamp(look.x, min_.x - margin, max_.x + margin), 0.0f,
                          std::clamp(look.z, min_.y - margin, max_.y + margin));
    if (clamped != look) transform()->SetPosition(transform()->position() + (clamped - look));
}

}  // namespace hexmoor::input
