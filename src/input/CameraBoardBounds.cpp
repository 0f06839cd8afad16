/*
 * Keeps the rectangle of ground that placed tiles cover, and uses it to hold the camera over the
 * board and to work out framing positions. The rectangle grows through Include, called by two tile
 * events and by one scan at the first LateUpdate for tiles already there; it has meaning only once
 * empty_ is false. LateUpdate then pulls the view back when it strays. FramingPosition,
 * FreeViewport and ShiftToShow only compute, leaving the camera where it is.
 */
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
#include "platform/ui/RectTransform.h"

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
    // tanHalf * aspect is half the width seen at distance 1. At fov 60 and aspect 0.5, a width of
    // 10 needs 5 / (0.577 * 0.5), about 17.3.
    const float forWidth = (max.x - min.x) * 0.5f / (tanHalf * aspect);
    const float forDepth = (max.y - min.y) * pitchSine * 0.5f / (tanHalf * band);
    const float distance = std::max({kMinFramingDistance, forWidth, forDepth});
    const Vector3 centre((min.x + max.x) * 0.5f, 0.0f, (min.y + max.y) * 0.5f);
    // The board's centre sits in the middle of the band, not of the screen.
    const float bandMiddle = (kBottomShare + 1.0f - kTopShare) - 1.0f;  // in -1..1 screen terms
    // Moving the camera down along its own up axis raises the centre on screen. With shares of,
    // say, 0.3 below and 0.1 above, bandMiddle is 0.2.
    return centre - forward * distance - up * (bandMiddle * distance * tanHalf);
}

Vector4 CameraBoardBounds::DefaultFreeViewport() { return {0.04f, kBottomShare, 0.96f, 1.0f - kTopShare}; }

// The result holds the left, low, right and high edges in 0..1, cut from the whole screen by one
// visible widget after another. screenRect, in contrast, gives a corner and a size in pixels.
Vector4 CameraBoardBounds::FreeViewport(const Camera& camera) const {
    const float width = camera.pixelWidth(), height = camera.pixelHeight();
    if (interfaceWidgets.empty() || width <= 0.0f || height <= 0.0f) return DefaultFreeViewport();
    Vector4 free(0.0f, 0.0f, 1.0f, 1.0f);
    for (const Ref<RectTransform>& widget : interfaceWidgets) {
        if (!widget || !widget->gameObject()->activeInHierarchy()) continue;
        const Vector4 r = widget->screenRect();
        const Vector2 lo(r.x / width, r.y / height), hi((r.x + r.z) / width, (r.y + r.w) / height);
        if (hi.x <= free.x || lo.x >= free.z || hi.y <= free.y || lo.y >= free.w) continue;  // already outside
        // Trim the side that loses least: a widget at an edge gives up the strip it stands in.
        const float trims[4] = {hi.x - free.x, free.z - lo.x, hi.y - free.y, free.w - lo.y};
        // A full-width bar from the bottom up to 0.15 gives trims 1, 1, 0.15, 1, so only the low
        // edge moves, to 0.15.
        const int side = static_cast<int>(std::min_element(trims, trims + 4) - trims);
        if (side == 0) free.x = hi.x;
        else if (side == 1) free.z = lo.x;
        else if (side == 2) free.y = hi.y;
        else free.w = lo.y;
    }
    // A window so small that the widgets meet leaves at least the middle of the screen.
    if (free.z - free.x < 0.2f || free.w - free.y < 0.2f) return DefaultFreeViewport();
    return free;
}

Vector3 CameraBoardBounds::ShiftToShow(const Camera& camera, const Vector3& point, const Vector4& free) {
    const float left = free.x, right = free.z, low = free.y, high = free.w;
    // The tile and the places beside it, to their far edges: the next tile can go there.
    bool shown = true;
    for (const Vector3& around : {Vector3(0.0f), Vector3(1.5f, 0, 0), Vector3(-1.5f, 0, 0), Vector3(0, 0, 1.4f),
                                  Vector3(0, 0, -1.4f)}) {
        const Vector3 v = camera.WorldToViewportPoint(point + around);
        // A v.z of 0 or less means a point not in front of the camera, whose x and y could still
        // seem to be in view.
        if (v.z <= 0.0f || v.y < low || v.y > high || v.x < left || v.x > right) shown = false;
    }
    if (shown) return Vector3(0.0f);
    Vector3 seen;
    if (!GroundPoint(camera.ViewportPointToRay(Vector3((left + right) * 0.5f, (low + high) * 0.5f, 0.0f)), seen))
        return Vector3(0.0f);
    // Moves the view so that `point` takes the place of the ground seen at the middle of the free
    // area: from x 6 to x 10 the shift is 4. Its y is 0, so the camera keeps its height.
    return Vector3(point.x - seen.x, 0.0f, point.z - seen.z);
}

// Without a Camera or any tile the present position is returned, so framing moves nothing.
Vector3 CameraBoardBounds::FramingPosition(const Quaternion& rotation, float fov) const {
    const auto* camera = GetComponent<Camera>();
    if (!camera || empty_) return transform()->position();
    return FramingPosition(min_, max_, rotation, fov, camera->aspect());
}

// The first tile sets both corners, so what min_ and max_ held before does not matter. Their y is
// world z. The rectangle only grows here.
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

// Must mirror Awake, or the events would go on calling a destroyed object.
void CameraBoardBounds::OnDestroy() {
    board::BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &CameraBoardBounds::Include);
    persistence::SaveLoadFreeGame::CheckingСhainNewHexEvent.Unsubscribe(this, &CameraBoardBounds::Include);
}

void CameraBoardBounds::Update() {
    if (!InputSystem::Get().keyboard().key("f").wasPressedThisFrame() || CameraInputLock::isLocked()) return;
    auto* mode = board::GameMode::Instance();
    if (mode && mode->currentMode() != board::GameMode::Mode::CameraControl) return;
    // A frame button without a buttonReset counts as usable; a buttonReset that is not
    // interactable blocks the key.
    UIResetCamera* button = frameButton.get();
    if (button && (!button->buttonReset || button->buttonReset->interactable)) button->AlignCamera();
}

void CameraBoardBounds::LateUpdate() {
    if (!scanned_) ScanBoard();
    if (empty_) return;
    Vector3 look;
    if (!GroundPoint(Ray{transform()->position(), transform()->forward()}, look)) return;
    // Clamps the ground point looked at, not the camera, which stands away from it when tilted.
    // With max_.x 10 and margin 3, a look.x of 15 becomes 13 and the camera moves by -2.
    const Vector3 clamped(std::clamp(look.x, min_.x - margin, max_.x + margin), 0.0f,
                          std::clamp(look.z, min_.y - margin, max_.y + margin));
    if (clamped != look) transform()->SetPosition(transform()->position() + (clamped - look));
}

}  // namespace hexmoor::input
